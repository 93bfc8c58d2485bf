#pragma once

#include <cstddef>
#include <string>

#include "engine/render/Color.h"
#include "engine/ui/UIElement.h"

namespace engine {

// A line or block of UTF-8 text with rich tags (see RichTextMarkup), typed out character by
// character through maxVisibleCharacters. Characters are Unicode code points of the plain text:
// "\r\n" is two, an emoji one.
class RichTextLabel : public UIElement {
public:
    static constexpr const char* kClassName = "RichTextLabel";
    static void describe(ClassBuilder& b);

    std::string text;
    Color color = Color::white();
    float fontSize = 36.0f;
    int maxVisibleCharacters = -1;  // any negative number shows every character

    std::string plainText() const;
    size_t characterCount() const;
    // What maxVisibleCharacters leaves shown.
    size_t visibleCharacterCount() const;
    std::string visiblePlainText() const;
    // The rich text cut to the visible characters, every tag kept.
    std::string visibleText() const;
};

}  // namespace engine
