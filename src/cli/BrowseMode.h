#pragma once
// pindlo --browse FILE…: each link file's address goes to the user's web browser; no window,
// no running Pindlo. The desktop's "Open Link in Browser" entry starts it.

class QCommandLineParser;

namespace pindlo {

// Reads each file named as File ▸ Open reads it and hands its address to the browser. A file
// that gives no web address is named on standard error. 0 when every address went to the
// browser, 1 when one or more did not, 2 when no file was named.
int RunBrowseMode(const QCommandLineParser& parser);

} // namespace pindlo
