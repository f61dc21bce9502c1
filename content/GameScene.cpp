#include "content/GameScene.h"

#include "care/FoodManager.h"
#include "content/hud/HudFeeding.h"
#include "content/models/FeedingAnimals.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/FloorJoiner.h"
#include "content/GameSceneRecorder.h"
#include "content/GameSceneRig.h"
#include "content/PublisherServices.h"
#include "content/RacerBuilder.h"
#include "content/audio/GameSounds.h"
#include "content/course/CourseProps.h"
#include "content/course/EnvironmentDecor.h"
#include "content/course/NormalLevelOnly.h"
#include "content/course/TrackPieces.h"
#include "content/hud/HudBindings.h"
#include "content/hud/HudBuilder.h"
#include "content/hud/HudDeveloperTools.h"
#include "content/hud/HudProgressRange.h"
#include "content/models/HunterModels.h"
#include "content/models/PlayerSkins.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/EnvironmentTuningTable.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "flow/SequenceCache.h"
#include "flow/SequenceLoader.h"
#include "flow/SquenceHandler.h"
#include "flow/TrackTuningTable.h"
#include "racers/AnimalNames.h"
#include "racers/Enemy.h"
#include "racers/FormTuningTable.h"
#include "screens/AudioManager.h"
#include "screens/LevelComplete.h"
#include "screens/SoundNames.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"
#include "utilities/GameTimer.h"
#include "utilities/RecordingManager.h"

namespace content {

namespace {

// SetRVEnum's index of a skin claimed by video.
constexpr int kClaimSkinVideo = 4;

// Colours before the level's environment paints them.
constexpr glm::vec4 kTrackColor{0.95f, 0.85f, 0.6f, 1.0f};
constexpr glm::vec4 kSideTrackColor{0.55f, 0.8f, 0.35f, 1.0f};

// Every sound the synthesizer knows, by its own name; the theme's variants are the themes.
AudioManager& BuildAudio(engine::World& world, const HudHandles& hud) {
  AudioManager& audio = world.CreateObject("AudioManager").AddComponent<AudioManager>();
  for (std::string_view theme : {sound_names::kTheme, sound_names::kTheme2, sound_names::kTheme3})
    audio.themes.push_back(GameSounds::Get(theme));
  for (std::string_view name : GameSounds::Names()) {
    if (name == sound_names::kTheme2 || name == sound_names::kTheme3) continue;
    Sound sound;
    sound.name = std::string(name);
    sound.clip = GameSounds::Get(name);
    sound.volume = GameSounds::Volume(name);
    if (name == AudioManager::kTheme) {
      sound.loop = true;
      sound.dips = true;
    }
    audio.sounds.push_back(std::move(sound));
  }
  audio.soundButtons = hud.soundFaces;
  audio.vibrationButtons = hud.vibrationFaces;
  return audio;
}

// One look per environment type, in EnvironmentType order, each with its side decoration
// (hidden; the level build shows its own). An unusable table is reported by its loader; the
// controller then finds no environment and leaves the level undressed.
void DressEnvironments(engine::World& world, GameManager& game) {
  const std::optional<EnvironmentTuningTable> table = EnvironmentTuningTable::Load();
  if (!table) return;
  engine::GameObject& decor = world.CreateObject("Environments");
  for (const EnvironmentTuning& look : table->environments()) {
    PELLORA::Environments environment;
    environment.name = look.name;
    environment.sideEnvironment = EnvironmentDecor::Build(world, look, &decor.transform());
    environment.trackColor = look.trackColor;
    environment.sideTrackColors = look.sideTrackColors;
    environment.skyColor = look.skyColor;
    game._Environments.push_back(std::move(environment));
  }
}

// One track piece per animal, in Animals order, each as long as tracks.json says (the pieces'
// own lengths when the table cannot be used, which its loader reports).
void LayTrackPieces(GameManager& game, const TrackPieces& pieces) {
  const std::optional<TrackTuningTable> lengths = TrackTuningTable::Load();
  for (int i = 0; i < kAnimalCount; ++i) {
    const auto animal = static_cast<Animals>(i);
    game._TrackManager.push_back(TrackManager{std::string(AnimalName(animal)), pieces.For(animal),
                                              lengths ? (*lengths)[animal].zPos : pieces.Length(animal)});
  }
}

// The forms of every level of the stored sequence, as the HUD lists them for the revive's marks.
// Without a store or a usable sequence the list is empty (the revive then reports it).
std::vector<AnimalButtonManager> LevelForms(engine::World& world) {
  std::vector<AnimalButtonManager> records;
  if (!world.GetSystem<engine::PrefsStore>()) return records;
  const std::optional<PELLORA::SequenceManager> sequence =
      SequenceLoader::LoadStored(Progress::Of(world), SequenceCache::Of(world));
  if (!sequence) return records;
  for (size_t i = 0; i < sequence->_Levels.size(); ++i) {
    AnimalButtonManager record;
    record.levelNumber = "Level " + std::to_string(i + 1);
    for (const PELLORA::Tracks& stretch : sequence->_Levels[i]._Tracks) record._Animals.push_back(stretch._Animals);
    record.isActive.assign(static_cast<size_t>(kAnimalCount), false);
    records.push_back(std::move(record));
  }
  return records;
}

// The upgrade buttons buy their animal's next skin; the level-complete skin panel opens, claims
// by video (SetRVEnum's ClaimSkin index) and declines into the next level.
void BindSkins(const HudHandles& hud, UIManager& ui, GameManager& game, AdManager& ads) {
  const engine::Ref<GameManager> controller(game);
  for (size_t i = 0; i < ui.animalUpgradeButtons.size(); ++i)
    if (engine::GameObject* face = ui.animalUpgradeButtons[i].get())
      if (auto* button = face->GetComponent<engine::Button>())
        button->onClick.Add(game, [controller, i] {
          if (GameManager* g = controller.get()) g->UpgradeAnimal(static_cast<int>(i));
        });
  engine::GameObject* root = ui.levelComplete.get();
  LevelComplete* screen = root ? root->GetComponent<LevelComplete>() : nullptr;
  if (!screen) return;
  const engine::Ref<LevelComplete> complete(*screen);
  if (engine::Button* offer = hud.skinOfferButton.get())
    offer->onClick.Add(*screen, [complete] {
      if (LevelComplete* s = complete.get()) s->OpenSkinPanel();
    });
  const engine::Ref<AdManager> videos(ads);
  if (engine::GameObject* claim = screen->skinClaimButton.get())
    if (auto* button = claim->GetComponent<engine::Button>())
      button->onClick.Add(*screen, [videos] {
        if (AdManager* a = videos.get()) a->SetRVEnum(kClaimSkinVideo);
      });
  if (engine::GameObject* decline = screen->lossSkinButton.get())
    if (auto* button = decline->GetComponent<engine::Button>())
      button->onClick.Add(*screen, [complete] {
        if (LevelComplete* s = complete.get()) s->OnOpenSkinPanel();
      });
}

// The progress bar's rival marks follow the rivals, in the colours that tell the racers apart.
void MarkRivals(UIManager& ui, HudHandles& hud, const RacerBuilder::Parts& racers, const FormTuningTable* forms) {
  const std::array<const Enemy*, 2> rivals{racers.enemy1.get(), racers.enemy2.get()};
  for (size_t i = 0; i < rivals.size() && i < ui.rivalMarks.size(); ++i) {
    if (!rivals[i]) continue;
    ui.rivalMarks[i].racer = rivals[i]->gameObject();
    if (!forms || i >= hud.rivalDots.size()) continue;
    if (engine::Image* dot = hud.rivalDots[i].get())
      for (const RacerTuning& r : forms->racers())
        if (r.type == CharacterType::enemy && r.enemyIndex == rivals[i]->enemyIndex) dot->color = r.tint;
  }
}

}  // namespace

void GameScene::Register(engine::World& world) { world.RegisterScene(kIndex, &GameScene::Build); }

void GameScene::Build(engine::World& world) { Wire(world); }

void GameScene::Wire(engine::World& world) {
  // Creation hooks wait until the whole scene is wired, as when a scene file is loaded.
  engine::World::BuildBatch batch(world);
  if (auto* physics = world.GetSystem<engine::PhysicsWorld>()) {
    const int racers = physics->LayerNamed(RacerBuilder::kRacerLayer);
    physics->IgnoreLayerCollision(racers, racers);
    physics->IgnoreLayerCollision(racers, physics->LayerNamed(content::HunterModels::kRagdollLayer));
  }
  auto track = engine::Material::Create("Track", kTrackColor);
  auto sideTracks = engine::Material::Create("SideTracks", kSideTrackColor);
  const TrackPieces pieces(track, sideTracks);

  HudHandles hud = HudBuilder::Build(world);
  HudDeveloperTools::Build(world, *hud.ui);
  GameSceneRig::Parts rig = GameSceneRig::Build(world, RacerBuilder::kPlayerStart);
  UIManager& ui = *hud.ui;
  ui.unlockEffect = rig.unlockEffect;
  ui.claimAnimalBackEffect = rig.claimBackEffect;
  ui.claimAnimalFrontEffect = rig.claimFrontEffect;

  const std::optional<FormTuningTable> forms = FormTuningTable::Load();
  RacerBuilder::Parts racers =
      RacerBuilder::Build(world, hud, forms ? &*forms : nullptr, pieces.trunkMaterial(), pieces.TrunkBridge());

  MarkRivals(ui, hud, racers, forms ? &*forms : nullptr);

  // The bonus courses lie where a normal level starts and ends.
  CourseProps::BuildStart(world, nullptr, track, sideTracks).AddComponent<NormalLevelOnly>();
  engine::GameObject& finish = CourseProps::BuildFinishLine(world, nullptr, track, sideTracks);
  finish.AddComponent<NormalLevelOnly>();
  hud.progressRange->finish = finish;

  if (Player* player = racers.player.get()) PlayerSkins::Build(world, *player);

  AudioManager& audio = BuildAudio(world, hud);

  GameManager& game = world.CreateObject("GameManager").AddComponent<GameManager>();
  game.initialPos = glm::vec3(0.0f);
  LayTrackPieces(game, pieces);
  DressEnvironments(world, game);
  game.track = track;
  game.sideTracks = sideTracks;
  game._Camera = rig.camera;
  game.finishLine = finish;
  game.levels = world.CreateObject("Levels");
  game.bonusLevels = CourseProps::BuildBonusLevels(world, nullptr);
  game.cloud = rig.cloud;
  game.balloon = rig.balloon;
  game.sun = rig.sun;
  game.tapToPlay = hud.tapToPlay;
  game._Enemy1UpgradeManager = racers.rival1;
  game._Enemy2UpgradeManager = racers.rival2;
  game._notificationPrefab = hud.notification;
  game.PopupOkButton = hud.popupOkButton;

  AdManager& ads = world.CreateObject("AdManager").AddComponent<AdManager>();
  HudBindings::Bind(hud, game, audio, ads);
  HudBindings::BindRevive(hud, ads, racers.player);
  BindSkins(hud, ui, game, ads);
  ui._AnimalButtonManager = LevelForms(world);
  FoodManager& food = HudFeeding::Build(world, hud);
  food.DirectionalLight = rig.light;
  FeedingAnimals::Build(world, food, rig.rig->transform().position());
  world.CreateObject(GameSceneRecorder::kObjectName).AddComponent<GameSceneRecorder>();
  world.CreateObject("FloorJoiner").AddComponent<FloorJoiner>();
  PublisherServices::Build(world, hud);
  world.CreateObject("SquenceHandler").AddComponent<SquenceHandler>();
  world.CreateObject("GameTimer").AddComponent<PELLORA::GameTimer>();
  world.CreateObject("RecordingManager").AddComponent<RecordingManager>();
}

AttemptRecord GameScene::Describe(engine::World& world) {
  if (const GameSceneRecorder* recorder = world.FindObjectOfType<GameSceneRecorder>()) return recorder->Record();
  // No game scene: what the stored progress says.
  AttemptRecord record;
  if (world.GetSystem<engine::PrefsStore>()) {
    const Progress progress = Progress::Of(world);
    record.sequence = progress.SequenceNumber();
    record.levelIndex = progress.LevelManager();
    record.levelNumber = progress.LevelCounter();
    record.gold = progress.Gold();
  }
  return record;
}

}  // namespace content
