#pragma once
// Owners of libcurl's handles: each is freed with the library's own function for its kind.

#include "CurlLibrary.h"

#include <memory>

namespace pindlo {

// Frees a curl handle with the library's own function for it, `cleanup` being one of the table's members.
template <auto cleanup> struct CurlDeleter {
    const CurlLibrary* curl;
    template <typename Handle> void operator()(Handle* handle) const { (curl->*cleanup)(handle); }
};
using EasyDeleter = CurlDeleter<&CurlLibrary::easy_cleanup>;
using MultiDeleter = CurlDeleter<&CurlLibrary::multi_cleanup>;
using ShareDeleter = CurlDeleter<&CurlLibrary::share_cleanup>;
using SlistDeleter = CurlDeleter<&CurlLibrary::slist_free_all>;
using UrlDeleter = CurlDeleter<&CurlLibrary::url_cleanup>;
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using ShareHandle = std::unique_ptr<CURLSH, ShareDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

} // namespace pindlo
