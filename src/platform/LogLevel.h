/*
 * Severity of a log line, declared in rising order from Debug.
 */
#pragma once

namespace ashfront {

enum class LogLevel { Debug, Info, Warning, Error };

}  // namespace ashfront
