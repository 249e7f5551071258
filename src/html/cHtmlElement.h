#pragma once

namespace pindlo {

// The common type of the tokenizer's elements: every element is a cHtmlTag or a cHtmlTekst.
class cHtmlElement {
public:
    virtual ~cHtmlElement() = default;
};

} // namespace pindlo
