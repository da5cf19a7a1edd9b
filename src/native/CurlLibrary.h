#pragma once

#include <curl/curl.h>

namespace ashfront {

// libcurl, opened at run time rather than linked. It brings some thirty libraries of its own
// (TLS, HTTP/2, IDN, LDAP, ...), and having the loader map them at exec cost every start of the
// game more than its whole first frame; the web worker opens it instead, beside the game.
// Construction opens the library, finds its entry points and runs curl's global set-up; it
// throws std::runtime_error when the library is missing or too old.
class CurlLibrary {
public:
    CurlLibrary();
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

private:
    // Declared first: the entry points below are looked up in it.
    struct Handle {
        Handle();
        ~Handle();
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        void* library;
    } handle_;

    template <class Function>
    Function Find(const char* name) const;

public:
    const decltype(&curl_global_init) globalInit;
    const decltype(&curl_global_cleanup) globalCleanup;
    const decltype(&curl_easy_init) easyInit;
    const decltype(&curl_easy_setopt) easySetopt;
    const decltype(&curl_easy_cleanup) easyCleanup;
    const decltype(&curl_easy_strerror) easyStrerror;
    const decltype(&curl_multi_init) multiInit;
    const decltype(&curl_multi_cleanup) multiCleanup;
    const decltype(&curl_multi_add_handle) multiAddHandle;
    const decltype(&curl_multi_remove_handle) multiRemoveHandle;
    const decltype(&curl_multi_perform) multiPerform;
    const decltype(&curl_multi_info_read) multiInfoRead;
    const decltype(&curl_multi_poll) multiPoll;
    const decltype(&curl_multi_wakeup) multiWakeup;
};

}  // namespace ashfront
