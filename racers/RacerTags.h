#pragma once

#include <string_view>

// The scene tags the racers react to and the animator parameters they drive, spelled once.
namespace racer_tags {

// Racers.
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kEnemy = "Enemy";

// Surface gates (thin triggers, acted on when left). "Air" also tags the solid floor of a gap.
inline constexpr std::string_view kGround = "Ground";
inline constexpr std::string_view kWater = "Water";
inline constexpr std::string_view kAir = "Air";
inline constexpr std::string_view kIce = "Ice";
inline constexpr std::string_view kTree = "Tree";
inline constexpr std::string_view kDesert = "Desert";
inline constexpr std::string_view kMud = "Mud";
inline constexpr std::string_view kTrunk = "Trunk";
inline constexpr std::string_view kTurtle = "Turtle";

// Other zones, obstacles and weapons.
inline constexpr std::string_view kRespawn = "Respawn";
inline constexpr std::string_view kFinishLine = "FinishLine";
inline constexpr std::string_view kBonusFinishLine = "BonusFinishLine";
inline constexpr std::string_view kBranch = "Branch";
inline constexpr std::string_view kJavelin = "Javelin";
inline constexpr std::string_view kAxe = "Axe";
inline constexpr std::string_view kHunter = "Hunter";
inline constexpr std::string_view kClimb = "Climb";
inline constexpr std::string_view kDiveShark = "DiveShark";

}  // namespace racer_tags

// Animator parameters of the racers' models.
namespace racer_anim {

inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kRunning = "Running";
inline constexpr std::string_view kSwimming = "Swimming";
inline constexpr std::string_view kSwing = "Swing";
inline constexpr std::string_view kDead = "Dead";
inline constexpr std::string_view kHide = "Hide";
inline constexpr std::string_view kClimbing = "Climbing";
inline constexpr std::string_view kDive = "Dive";

}  // namespace racer_anim
