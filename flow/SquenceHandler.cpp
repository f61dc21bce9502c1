#include "flow/SquenceHandler.h"

#include <string>

#include "flow/SequenceLoader.h"

void SquenceHandler::Awake() {
  // Not through the world's sequence cache: that names the sequence in force for the report.
  _SequenceManager = SequenceLoader::LoadPath(kPath);
}
