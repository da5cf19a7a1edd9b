/*
 * Opens libcurl with the dynamic loader and fills a table of typed function pointers that callers
 * use in place of linked symbols. The handle opens first, the look-ups follow, and curl's global
 * set-up runs last; teardown goes the other way.
 */
#include "native/CurlLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace ashfront {

namespace {

// The soname of libcurl 7 and 8: their interface is the same.
constexpr const char* kLibraryName = "libcurl.so.4";

std::string LoaderError() {
    // dlerror gives null when no error is pending, and a std::string must not be built from null.
    const char* error = dlerror();
    return error ? error : "unknown error";
}

}  // namespace

// RTLD_NOW reports unresolved functions here rather than at a first call; RTLD_LOCAL keeps curl's
// symbols out of later libraries' look-ups.
CurlLibrary::Handle::Handle() : library(dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL)) {
    if (!library) throw std::runtime_error(std::string("cannot open ") + kLibraryName + ": " + LoaderError());
}

CurlLibrary::Handle::~Handle() { dlclose(library); }

template <class Function>
Function CurlLibrary::Find(const char* name) const {
    void* found = dlsym(handle_.library, name);
    if (!found) throw std::runtime_error(std::string(kLibraryName) + " has no " + name + ": " + LoaderError());
    return reinterpret_cast<Function>(found);
}

CurlLibrary::CurlLibrary()
    : globalInit(Find<decltype(globalInit)>("curl_global_init")),
      globalCleanup(Find<decltype(globalCleanup)>("curl_global_cleanup")),
      easyInit(Find<decltype(easyInit)>("curl_easy_init")),
      easySetopt(Find<decltype(easySetopt)>("curl_easy_setopt")),
      easyCleanup(Find<decltype(easyCleanup)>("curl_easy_cleanup")),
      easyStrerror(Find<decltype(easyStrerror)>("curl_easy_strerror")),
      multiInit(Find<decltype(multiInit)>("curl_multi_init")),
      multiCleanup(Find<decltype(multiCleanup)>("curl_multi_cleanup")),
      multiAddHandle(Find<decltype(multiAddHandle)>("curl_multi_add_handle")),
      multiRemoveHandle(Find<decltype(multiRemoveHandle)>("curl_multi_remove_handle")),
      multiPerform(Find<decltype(multiPerform)>("curl_multi_perform")),
      multiInfoRead(Find<decltype(multiInfoRead)>("curl_multi_info_read")),
      multiPoll(Find<decltype(multiPoll)>("curl_multi_poll")),
      multiWakeup(Find<decltype(multiWakeup)>("curl_multi_wakeup")) {
    // Throwing here skips the destructor, so globalCleanup does not run, but the finished handle_
    // member is still destroyed and closes the library.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl cannot start");
}

// Runs before handle_ is destroyed, while the code behind the pointer is still loaded.
CurlLibrary::~CurlLibrary() { globalCleanup(); }

}  // namespace ashfront
