#!/usr/bin/env python3
"""Writes the four level-sequence assets, assets/Sequence/Sequence 1.json .. Sequence 4.json.

The design is the data below; the rules that turn it into levels are:

- Every sequence has 80 levels and an animal order of all fifteen animals, Leopard first (it is
  the form every racer starts in).
- Animal k of the order (k >= 1) first appears at level index intro_offset + 2 * (k - 1): one
  newcomer every two levels, in step with the level-complete screen's unlock bar, which fills over
  two won levels and then celebrates the animal of the next level.
- The newcomer's stretch is the second of its level, right after the opening Leopard stretch, and
  is the only stretch of the sequence marked as a tutorial for that animal. The next level brings
  it back once more.
- animalToUnlock of a level is the next animal still to come after it; once all fifteen have come
  it stays the last animal of the order.
- Every level opens with a Leopard (ground) stretch. Courses grow from 5 stretches (8 from level
  index 4 on) to `max_length`
  and mix more of the animals met so far as the level number grows; two neighbouring stretches
  are never the same animal. An Elephant or Bull right after a Leopard lets the course show its
  hunter variant. The only exception: levels before the first newcomer are plain Leopard runs.
- A level has at most one Monkey stretch: a racer that has reached the top of one climbing wall
  climbs no other wall in that load, so a second wall would stop it for good.
- The environment cycles through all twelve so that neighbouring levels differ; a newcomer with a
  home look (Penguin on snow, Camel by the pyramids, ...) gets it on its first level when it can.

Only the standard library is used, with a small generator of our own so that the output is the
same on every Python version. Run with --check to verify the committed assets are up to date.
"""

import argparse
import json
import pathlib
import sys

ANIMALS = [
    "Leopard", "Elephant", "Shark", "Bird", "Monkey", "Snake", "Spider", "Bull",
    "Penguin", "Gorilla", "Camel", "Pig", "Squirrel", "Turtle", "Duck",
]

ENVIRONMENTS = [
    "PlainSnowWhite", "PlainDesertYellow", "PlainForestGreen", "PyramidDesertYellow",
    "MountainsCreamyPink", "TreeForestRed", "MountainsForstBlue", "MountainsForestGreen",
    "MountainsDesertYellow", "MountainsForstCyan", "PlantsForestRed", "HillsDesertYellow",
]

# The look a newcomer is shown in on its first level, when the neighbours allow it.
HOME_ENVIRONMENT = {
    "Penguin": "PlainSnowWhite",
    "Camel": "PyramidDesertYellow",
    "Gorilla": "TreeForestRed",
    "Monkey": "MountainsForestGreen",
    "Pig": "PlantsForestRed",
    "Squirrel": "PlainForestGreen",
    "Turtle": "HillsDesertYellow",
}

LEVEL_COUNT = 80

# A stretch takes about 3.3 s: the first four levels run FIRST_LENGTH stretches (over 15 s), from
# level index LONG_FROM on at least LONG_LENGTH (over 25 s), growing to the sequence's cap.
FIRST_LENGTH = 5
LONG_FROM = 4
LONG_LENGTH = 8

SEQUENCES = {
    # The reference pace: a newcomer on levels 3, 5, ..., 29; courses reach 13 stretches.
    "1": dict(
        order=["Leopard", "Elephant", "Shark", "Bird", "Monkey", "Snake", "Spider", "Bull",
               "Penguin", "Gorilla", "Camel", "Pig", "Squirrel", "Turtle", "Duck"],
        intro_offset=2, growth_step=12, max_length=13, base_window=3, window_step=12,
        repeat_newcomer=False, seed=0x1E0A11),
    # Faster: the first newcomer already on level 1 (a ground form, so the first course is still
    # all ground); courses grow every 10 levels to 14 stretches and mix wider.
    "2": dict(
        order=["Leopard", "Bull", "Shark", "Bird", "Elephant", "Monkey", "Penguin", "Camel",
               "Snake", "Gorilla", "Pig", "Spider", "Squirrel", "Duck", "Turtle"],
        intro_offset=0, growth_step=10, max_length=14, base_window=4, window_step=8,
        repeat_newcomer=False, seed=0x2F57A2),
    # Another order: water and ice early, the climbers and the snake late.
    "3": dict(
        order=["Leopard", "Shark", "Elephant", "Bird", "Penguin", "Duck", "Camel", "Monkey",
               "Spider", "Bull", "Gorilla", "Pig", "Snake", "Squirrel", "Turtle"],
        intro_offset=2, growth_step=12, max_length=13, base_window=3, window_step=12,
        repeat_newcomer=False, seed=0x3C0DE3),
    # Slower: short courses for longer, a narrow mix of recent animals, and every newcomer met
    # twice on its own first level.
    "4": dict(
        order=["Leopard", "Elephant", "Bird", "Shark", "Bull", "Camel", "Monkey", "Pig",
               "Penguin", "Snake", "Gorilla", "Duck", "Spider", "Turtle", "Squirrel"],
        intro_offset=2, growth_step=14, max_length=12, base_window=2, window_step=16,
        repeat_newcomer=True, seed=0x4B0B04),
}


class Rng:
    """xorshift32: tiny, and the same on every Python version."""

    def __init__(self, seed):
        self.state = (seed & 0xFFFFFFFF) or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n

    def weighted(self, items, weights):
        total = sum(weights)
        pick = self.below(total)
        for item, weight in zip(items, weights):
            if pick < weight:
                return item
            pick -= weight
        return items[-1]


# Animals whose stretch can be met once per level (see the module docstring).
ONCE_PER_LEVEL = ("Monkey",)


def intro_level(design, k):
    """Level index at which animal k of the order first appears (k = 0 is the Leopard)."""
    return 0 if k == 0 else design["intro_offset"] + 2 * (k - 1)


def course_length(design, index, rng):
    if index < LONG_FROM:
        return FIRST_LENGTH
    base = min(design["max_length"], LONG_LENGTH + (index - LONG_FROM) // design["growth_step"])
    # An occasional breather or stretch longer, never below the long courses' floor nor above the cap.
    jitter = [-1, 0, 0, 0, 1][rng.below(5)] if index >= 8 else 0
    return max(LONG_LENGTH, min(design["max_length"], base + jitter))


def pick_stretch(rng, met, previous, index, design, taken):
    """One stretch animal from those met so far, favouring the most recent ones."""
    window = design["base_window"] + index // design["window_step"]
    recent = met[-window:]
    candidates = [a for a in met if a != previous and not (a in ONCE_PER_LEVEL and a in taken)]
    weights = []
    for animal in candidates:
        weight = 4 if animal in recent else 2
        if animal == "Leopard":
            weight = 1  # the opening stretch is ground already
        weights.append(weight)
    return rng.weighted(candidates, weights)


def build_level(design, index, rng):
    order = design["order"]
    met = [a for k, a in enumerate(order) if intro_level(design, k) <= index]
    newcomer = next((a for k, a in enumerate(order) if k > 0 and intro_level(design, k) == index), None)
    last_newcomer = next((a for k, a in enumerate(order) if k > 0 and intro_level(design, k) == index - 1), None)
    length = course_length(design, index, rng)
    if newcomer and design["repeat_newcomer"]:
        length = max(length, 4)  # room for Leopard, newcomer, another, newcomer again

    if met == ["Leopard"]:
        return [("Leopard", False)] * length, None  # nothing to mix in yet: a plain run

    tracks = [("Leopard", False)]
    if newcomer:
        tracks.append((newcomer, True))
    # Must-haves after the opening: a second meeting with the newcomer (slower sequence), and a
    # reminder of the animal introduced on the level before.
    wanted = []
    if newcomer and design["repeat_newcomer"] and newcomer not in ONCE_PER_LEVEL:
        wanted.append(newcomer)
    if last_newcomer and last_newcomer != newcomer:
        wanted.append(last_newcomer)

    while len(tracks) < length:
        previous = tracks[-1][0]
        slots_left = length - len(tracks)
        forced = [a for a in wanted if a != previous]
        if forced and (slots_left <= len(wanted) or rng.below(2) == 0):
            animal = forced[0]
            wanted.remove(animal)
        else:
            animal = pick_stretch(rng, met, previous, index, design, [t[0] for t in tracks])
            if animal in wanted:
                wanted.remove(animal)
        tracks.append((animal, False))

    return tracks, newcomer


def next_to_come(design, index):
    order = design["order"]
    for k, animal in enumerate(order):
        if intro_level(design, k) > index:
            return animal
    return order[-1]


def pick_environment(cycle, position, previous, newcomer):
    home = HOME_ENVIRONMENT.get(newcomer)
    if home and home != previous:
        return home, position
    while cycle[position % len(cycle)] == previous:
        position += 1
    return cycle[position % len(cycle)], position + 1


def build_sequence(number):
    design = SEQUENCES[number]
    assert sorted(design["order"]) == sorted(ANIMALS) and design["order"][0] == "Leopard"
    rng = Rng(design["seed"])
    cycle = list(ENVIRONMENTS)
    for i in range(len(cycle) - 1, 0, -1):  # a per-sequence shuffle of the twelve looks
        j = rng.below(i + 1)
        cycle[i], cycle[j] = cycle[j], cycle[i]

    levels = []
    position = 0
    previous_env = None
    for index in range(LEVEL_COUNT):
        tracks, newcomer = build_level(design, index, rng)
        env, position = pick_environment(cycle, position, previous_env, newcomer)
        previous_env = env
        name = f"Level {index + 1}" + (f" - {newcomer}" if newcomer else "")
        levels.append(dict(name=name, tracks=tracks, env=env, unlock=next_to_come(design, index)))
    check(number, levels, design["repeat_newcomer"])
    return design["order"], levels


def check(number, levels, repeat_newcomer):
    """The rules of the module docstring; a broken design stops the script."""
    assert len(levels) == LEVEL_COUNT
    assert {level["env"] for level in levels} == set(ENVIRONMENTS), f"sequence {number}: not every environment used"
    seen = {"Leopard"}  # the starting form needs no tutorial
    hunter_pairs = 0
    for index, level in enumerate(levels):
        tracks = level["tracks"]
        assert tracks[0][0] == "Leopard"
        for (a, _), (b, _) in zip(tracks, tracks[1:]):
            assert a != b or {t[0] for t in tracks} == {"Leopard"}, f"sequence {number}, level {index + 1}: {a} twice in a row"
            hunter_pairs += a == "Leopard" and b in ("Elephant", "Bull")
        for animal in ONCE_PER_LEVEL:
            assert [t[0] for t in tracks].count(animal) <= 1, f"sequence {number}, level {index + 1}: {animal} twice"
        for animal, tutorial in tracks:
            assert tutorial == (animal not in seen), f"sequence {number}, level {index + 1}: tutorial of {animal}"
            seen.add(animal)
            if tutorial:
                animals = [a for a, _ in tracks]
                assert not repeat_newcomer or animal in ONCE_PER_LEVEL or animals.count(animal) >= 2, \
                    f"sequence {number}: {animal} met once"
                following = [a for a, _ in levels[index + 1]["tracks"]] if index + 1 < len(levels) else [animal]
                assert animal in following, f"sequence {number}: {animal} missing from level {index + 2}"
        if index > 0:
            assert level["env"] != levels[index - 1]["env"]
    assert seen == set(ANIMALS)
    assert hunter_pairs >= 5, f"sequence {number}: only {hunter_pairs} Leopard-Elephant/Bull pairs"


def render(order, levels):
    """JSON with one stretch a line, so a diff shows what changed in which level."""
    lines = ["{", '  "animalOrder": [' + ", ".join(json.dumps(a) for a in order) + "],", '  "_Levels": [']
    for i, level in enumerate(levels):
        lines.append("    {")
        lines.append(f'      "name": {json.dumps(level["name"])},')
        lines.append(f'      "_EnvironmentType": {json.dumps(level["env"])},')
        lines.append(f'      "animalToUnlock": {json.dumps(level["unlock"])},')
        lines.append('      "_Tracks": [')
        for j, (animal, tutorial) in enumerate(level["tracks"]):
            comma = "," if j + 1 < len(level["tracks"]) else ""
            lines.append(f'        {{"_Animals": {json.dumps(animal)}, "isTutorial": {json.dumps(tutorial)}}}{comma}')
        lines.append("      ]")
        lines.append("    }" + ("," if i + 1 < len(levels) else ""))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only verify that the assets are up to date")
    parser.add_argument("--out", default=str(pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sequence"))
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    stale = []
    for number in SEQUENCES:
        text = render(*build_sequence(number))
        path = out / f"Sequence {number}.json"
        if args.check:
            if not path.is_file() or path.read_text(encoding="utf-8") != text:
                stale.append(str(path))
        else:
            out.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date (run scripts/make-sequences.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
