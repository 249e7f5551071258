#pragma once
// What the folder check reads of a page that answered: its title, as the window's own check
// reads it, and its words for the verdicts.

#include "HttpClient.h"

#include <QString>

namespace pindlo {

struct AnsweredPage {
    QString title; // "" when none, or when the body is plainly no page
    QString words; // what the page says as far as it was read (see PageWords)
};

AnsweredPage ReadAnsweredPage(const HttpClient::Response& response);

} // namespace pindlo
