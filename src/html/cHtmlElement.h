#pragma once

namespace pindlo {

// The common type of the tokenizer's elements: every element is a cHtmlTag or a cHtmlTekst.
class cHtmlElement {
public:
    virtual ~cHtmlElement() = default;

    // Which of the two this is: cheaper than a dynamic_cast on every element of a long page.
    bool IsTag() const { return pIsTag; }

protected:
    explicit cHtmlElement(bool isTag) : pIsTag(isTag) {}
    cHtmlElement(const cHtmlElement&) = default;
    cHtmlElement& operator=(const cHtmlElement&) = default;

private:
    bool pIsTag;
};

} // namespace pindlo
