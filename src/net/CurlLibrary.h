#pragma once
// libcurl, opened with dlopen when the first check needs it instead of linked: its some
// twenty dependencies (TLS, Kerberos, LDAP, SSH, HTTP/2...) would otherwise all be loaded
// and bound before the first window appears, for a check that may never run. curl's own
// headers still give the types and constants; the functions come from this table.

#include <curl/curl.h>

#include <memory>

namespace pindlo {

class CurlLibrary {
public:
    // The run-time name of libcurl's current interface.
    static constexpr const char* kFileName = "libcurl.so.4";

    // The process's libcurl: opened and given curl_global_init once, by whichever thread asks
    // first, and then kept until the process ends. nullptr when it cannot be loaded, lacks a
    // function the client needs, or will not initialise; every request then fails.
    static const CurlLibrary* Process();

    // Opens `fileName` and resolves every function the client uses; nullptr when the file
    // cannot be opened or lacks one of them. Does not call curl_global_init. Closed again
    // when destroyed.
    static std::unique_ptr<CurlLibrary> Open(const char* fileName);

    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // Named after the functions they hold, without the "curl_" prefix.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_header) easy_header = nullptr;
    decltype(&::curl_easy_nextheader) easy_nextheader = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_setopt) multi_setopt = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_share_init) share_init = nullptr;
    decltype(&::curl_share_setopt) share_setopt = nullptr;
    decltype(&::curl_share_cleanup) share_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;

private:
    struct Closer {
        void operator()(void* handle) const;
    };

    explicit CurlLibrary(void* handle);
    bool ResolveAll();

    std::unique_ptr<void, Closer> pHandle;
};

} // namespace pindlo
