#pragma once

// A window's stored definition: its frame and its controls, front to back,
// with places and sizes in twips and colours as 0x00BBGGRR. A Form is built
// from one of these; the tables themselves live beside each window.

#include <QtGlobal>

#include <span>
#include <string_view>

enum class ControlKind : quint8 { Label, TextBox, CommandButton, Image };

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kNoIndex = -1;       // a plain control, not an array element
inline constexpr int kNoTabIndex = -1;    // the picture control has no tab index
inline constexpr quint32 kDefaultColor = 0xFFFFFFFF; // the toolkit's own colour

struct ControlDefinition
{
    ControlKind kind;
    std::string_view name;
    int index;                 // element index within the control array named `name`
    std::u16string_view caption;
    int left, top, width, height; // twips, relative to the client area
    quint32 foreColor;
    int tabIndex;
    int maxLength = 0;         // text boxes: 0 for no limit
    std::string_view picture = {}; // images: resource path
};

struct FormDefinition
{
    std::string_view name;
    std::u16string_view caption;
    int clientWidth, clientHeight; // twips
    std::string_view icon;
    std::span<const ControlDefinition> controls; // front to back
};

constexpr ControlDefinition LabelDef(std::string_view name, int index, std::u16string_view caption,
                                  int left, int top, int width, int height, quint32 foreColor,
                                  int tabIndex)
{
    return {ControlKind::Label, name, index, caption, left, top, width, height, foreColor, tabIndex};
}

constexpr ControlDefinition TextBoxDef(std::string_view name, int left, int top, int width,
                                    int height, int tabIndex, int maxLength)
{
    return {ControlKind::TextBox, name, kNoIndex, {}, left, top, width, height,
            kDefaultColor, tabIndex, maxLength};
}

constexpr ControlDefinition CommandButtonDef(std::string_view name, std::u16string_view caption,
                                          int left, int top, int width, int height, int tabIndex)
{
    return {ControlKind::CommandButton, name, kNoIndex, caption, left, top, width, height,
            kDefaultColor, tabIndex};
}

constexpr ControlDefinition ImageDef(std::string_view name, std::string_view picture, int left,
                                  int top, int width, int height)
{
    return {ControlKind::Image, name, kNoIndex, {}, left, top, width, height,
            kDefaultColor, kNoTabIndex, 0, picture};
}
