#include "web/PageSystemBrowser.h"

#include <emscripten.h>

namespace {

EM_JS(int, OpenInNewTab, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") !== null ? 1 : 0;
});

}  // namespace

namespace ashfront {

std::string PageSystemBrowser::Open(const std::string& address) {
    // A "noopener" tab reads as blocked either way; only a refused call is a fault.
    OpenInNewTab(address.c_str());
    return {};
}

}  // namespace ashfront
