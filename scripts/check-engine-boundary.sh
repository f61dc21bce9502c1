#!/usr/bin/env bash
# Fails when engine/ reaches into the game: an include of a game folder, or a name of one of the
# game's animals. The engine is handed the game's content as data; it must not know it.
#
# Animal names are caught capitalised or in capitals as words or as parts of identifiers
# (Duck, DUCK, kDuck, DuckIcon, Ducks), never inside longer words (Bullet, Pigment). Lowercase
# they are ordinary English (a bird's-eye view, snake_case), so they are caught only inside
# string literals, where a game's asset or sound name would be ("models/duck").
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

found="$(find engine -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \
  -o -name 'CMakeLists.txt' -o -name '*.cmake' \) -print0 | sort -z | xargs -0 perl -ne '
  BEGIN {
    $folders = "flow|racers|hazards|care|screens|services|content|app|utilities";
    $animals = "Leopard|Elephant|Shark|Bird|Monkey|Snake|Spider|Bull|Penguin|Gorilla|Camel|Pig|Squirrel|Turtle|Duck";
    $lower = lc $animals;
    $upper = uc $animals;
  }
  my $where = "$ARGV:$.";
  if (/^\s*#\s*include\s*[<"]\s*(?:\.\.\/)*($folders)\//) {
    print "$where: includes the game folder $1/: $_";
  } elsif (/(?<![A-Z])($animals)(?:e?s)?(?![a-z])/ || /\b($upper)S?\b/) {
    print "$where: names the animal \"$1\": $_";
  } else {
    while (/"((?:[^"\\]|\\.)*)"/g) {
      my $text = $1;
      if ($text =~ /\b($lower)s?\b/) { print "$where: names the animal \"$1\" in a string: $_"; last; }
    }
  }
  close ARGV if eof;  # restarts the line numbers for the next file
')"

if [[ -n "$found" ]]; then
  printf '%s' "$found" | sed 's/[[:space:]]*$//' >&2
  echo >&2
  echo "check-engine-boundary: engine/ must know nothing of the game (see the lines above)." >&2
  exit 1
fi
echo "check-engine-boundary: engine/ names no game folder and no animal."
