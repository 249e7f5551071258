/*
 * Loads libcurl at run time and fills the table of functions through which it is called. Process
 * is the shared entry: Open loads the file and resolves the names, and global_init runs only on a
 * complete table. A failure at either step gives nullptr and closes what was opened. Process keeps
 * its first answer, so a failed load is not tried again.
 */
#include "CurlLibrary.h"

#include <dlfcn.h>

namespace pindlo {
namespace {

// Function is deduced from the table's member, so the cast follows curl's own declaration; nothing
// checks that the name belongs to that member.
template <typename Function> bool Resolve(void* handle, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(dlsym(handle, name));
    return function != nullptr;
}

std::unique_ptr<CurlLibrary> OpenAndInitialise() {
    std::unique_ptr<CurlLibrary> library = CurlLibrary::Open(CurlLibrary::kFileName);
    // The null test must come first, since global_init is itself called through the table.
    if (library == nullptr || library->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return library;
}

} // namespace

void CurlLibrary::Closer::operator()(void* handle) const {
    dlclose(handle);
}

CurlLibrary::CurlLibrary(void* handle) : pHandle(handle) {}

const CurlLibrary* CurlLibrary::Process() {
    // The static's initialisation runs once even when several checks start together, so
    // curl_global_init runs before any other curl call and never races with itself. Never
    // closed: a check may still be inside curl while the process exits.
    static const CurlLibrary* const library = OpenAndInitialise().release();
    return library;
}

std::unique_ptr<CurlLibrary> CurlLibrary::Open(const char* fileName) {
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a check;
    // RTLD_LOCAL keeps libcurl's names out of later libraries' lookups.
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    // From here the object owns the handle, so a failing ResolveAll closes it on return.
    std::unique_ptr<CurlLibrary> library(new CurlLibrary(handle));
    if (!library->ResolveAll())
        return nullptr;
    return library;
}

bool CurlLibrary::ResolveAll() {
    void* handle = pHandle.get();
    // Stops at the first missing name, leaving later members null, which is why Open discards the
    // whole object. A function added to the table needs its line here too, or it stays null.
    return Resolve(handle, "curl_global_init", global_init) && Resolve(handle, "curl_easy_init", easy_init) &&
           Resolve(handle, "curl_easy_cleanup", easy_cleanup) &&
           Resolve(handle, "curl_easy_setopt", easy_setopt) &&
           Resolve(handle, "curl_easy_getinfo", easy_getinfo) &&
           Resolve(handle, "curl_easy_header", easy_header) &&
           Resolve(handle, "curl_easy_nextheader", easy_nextheader) &&
           Resolve(handle, "curl_multi_init", multi_init) &&
           Resolve(handle, "curl_multi_cleanup", multi_cleanup) &&
           Resolve(handle, "curl_multi_setopt", multi_setopt) &&
           Resolve(handle, "curl_multi_add_handle", multi_add_handle) &&
           Resolve(handle, "curl_multi_remove_handle", multi_remove_handle) &&
           Resolve(handle, "curl_multi_perform", multi_perform) &&
           Resolve(handle, "curl_multi_poll", multi_poll) &&
           Resolve(handle, "curl_multi_wakeup", multi_wakeup) &&
           Resolve(handle, "curl_multi_info_read", multi_info_read) &&
           Resolve(handle, "curl_share_init", share_init) &&
           Resolve(handle, "curl_share_setopt", share_setopt) &&
           Resolve(handle, "curl_share_cleanup", share_cleanup) &&
           Resolve(handle, "curl_slist_append", slist_append) &&
           Resolve(handle, "curl_slist_free_all", slist_free_all) && Resolve(handle, "curl_url", url) &&
           Resolve(handle, "curl_url_cleanup", url_cleanup) && Resolve(handle, "curl_url_set", url_set);
}

} // namespace pindlo
