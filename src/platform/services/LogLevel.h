#pragma once

namespace ashfront {

enum class LogLevel { Debug, Info, Warning, Error };

// The level as log lines and the automation protocol write it: "debug", "info", ...
constexpr const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace ashfront
