#include "AnsweredPage.h"

#include "LinkVerdict.h"
#include "PageHead.h"
#include "cHtml.h"

#include <optional>

namespace pindlo {

AnsweredPage ReadAnsweredPage(const HttpClient::Response& response) {
    if (PageHead::IsPlainlyNotHtml(response.hasHeaders ? response.contentType : QString(), response.body))
        return {};
    const TextEncoding encoding =
        PageHead::Encoding(cHtml(response.body, true), response.hasHeaders, response.contentType);
    // A lander says what it is at its start: the rest of a large page is not read for its words.
    constexpr qsizetype kLongestStart = 64 * 1024;
    const bool whole = response.body.size() <= kLongestStart;
    const cHtml start(whole ? response.body : response.body.first(kLongestStart), encoding, false);
    std::optional<QString> title = start.HeadTitel(whole);
    if (!title) // a head that runs on past the start is read on its own
        title = cHtml(response.body, encoding, true).Titel();
    return {*title, PageWords(start)};
}

} // namespace pindlo
