#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ashfront {

// One command as it was typed: the command word, then its arguments, split at runs of spaces and
// tabs. Object names may hold spaces ("FPS Player"), so a command can take the text of several
// arguments back as written. Views the line it was made from, which must outlive it.
class CommandLine {
public:
    explicit CommandLine(std::string_view line);

    std::string_view name() const { return words_.empty() ? std::string_view() : words_.front(); }
    std::size_t argumentCount() const { return words_.empty() ? 0 : words_.size() - 1; }
    // Empty past the last argument.
    std::string_view argument(std::size_t index) const;
    // Arguments first .. first + count - 1 as written, the spacing between them kept.
    std::string_view Text(std::size_t first, std::size_t count) const;
    // Every argument from first on, as written; empty when there is none.
    std::string_view TextFrom(std::size_t first) const;

    // The argument as a whole decimal integer or a finite float; nothing when it is not one.
    std::optional<std::int64_t> IntArgument(std::size_t index) const;
    std::optional<float> FloatArgument(std::size_t index) const;

private:
    std::string_view line_;
    std::vector<std::string_view> words_;
};

}  // namespace ashfront
