#include "AnsweredPage.h"

#include "LinkVerdict.h"
#include "PageHead.h"
#include "cHtml.h"

#include <algorithm>

namespace pindlo {

AnsweredPage ReadAnsweredPage(const HttpClient::Response& response) {
    if (PageHead::IsPlainlyNotHtml(response.hasHeaders ? response.contentType : QString(), response.body))
        return {};
    AnsweredPage page;
    {
        const TextEncoding encoding =
            PageHead::Encoding(cHtml(response.body, true), response.hasHeaders, response.contentType);
        page.title = cHtml(response.body, encoding, true).Titel();
    }
    const TextEncoding encoding =
        PageHead::Encoding(cHtml(response.body, true), response.hasHeaders, response.contentType);
    // A lander says what it is at its start: the rest of a large page is not read for it.
    constexpr qsizetype kLongestStart = 64 * 1024;
    page.words =
        PageWords(cHtml(response.body.first(std::min(response.body.size(), kLongestStart)), encoding, false));
    return page;
}

} // namespace pindlo
