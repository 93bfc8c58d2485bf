/*
 * Holds rich text and works out how much of it shows. Every count and cut is computed afresh from
 * text and maxVisibleCharacters, so a change to either counts from the next call.
 */
#include "engine/ui/RichTextLabel.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/Utf8.h"

namespace engine {

void RichTextLabel::describe(ClassBuilder& b) {
    UIElement::describe(b);
    b.field("text", &RichTextLabel::text);
    b.field("color", &RichTextLabel::color);
    b.field("fontSize", &RichTextLabel::fontSize);
    b.field("maxVisibleCharacters", &RichTextLabel::maxVisibleCharacters);
}

std::string RichTextLabel::plainText() const { return RichTextMarkup::plainText(text); }

size_t RichTextLabel::characterCount() const { return utf8::countCodePoints(plainText()); }

size_t RichTextLabel::visibleCharacterCount() const {
    const size_t all = characterCount();
    // With 10 characters, a limit of 4 gives 4, a limit of 20 gives 10 and -1 gives 10.
    if (maxVisibleCharacters < 0) return all;
    return std::min(all, static_cast<size_t>(maxVisibleCharacters));
}

std::string RichTextLabel::visiblePlainText() const {
    return utf8::firstCodePoints(plainText(), visibleCharacterCount());
}

std::string RichTextLabel::visibleText() const {
    // The count is taken on the plain text, so tags use up none of the limit.
    return RichTextMarkup::withVisibleCharacters(text, visibleCharacterCount());
}

}  // namespace engine
