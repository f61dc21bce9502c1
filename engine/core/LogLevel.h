#pragma once

namespace engine {

// The three levels of the debug log; each line is written as "[log] …", "[warning] …" or
// "[error] …".
enum class LogLevel { Log, Warning, Error };

const char* LogLevelName(LogLevel level);

}  // namespace engine
