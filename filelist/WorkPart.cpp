#include "filelist/WorkPart.h"

TNameParts SplitName(TTextView name) {
    const std::size_t dot = name.rfind(U'.');
    if (dot == TTextView::npos)
        return {TText(name), TText(), false};
    return {TText(name.substr(0, dot)), TText(name.substr(dot + 1)), true};
}

TText WorkPart(TTextView name, TWorkMode mode) {
    switch (mode) {
    case TWorkMode::Name:
        return SplitName(name).NamePart;
    case TWorkMode::Extension:
        return SplitName(name).Extension;
    case TWorkMode::Whole:
        break;
    }
    return TText(name);
}

TText WithWorkPart(TTextView name, TWorkMode mode, TTextView part) {
    const TNameParts parts = SplitName(name);
    TText result;
    switch (mode) {
    case TWorkMode::Name:
        result = TText(part);
        if (parts.HasDot) {
            result += U'.';
            result += parts.Extension;
        }
        return result;
    case TWorkMode::Extension:
        result = parts.NamePart;
        if (parts.HasDot || !part.empty()) {
            result += U'.';
            result += part;
        }
        return result;
    case TWorkMode::Whole:
        break;
    }
    return TText(part);
}

TWorkMode TWorkButtons::Mode() const {
    if (nameDown_ && extDown_)
        return TWorkMode::Whole;
    return extDown_ ? TWorkMode::Extension : TWorkMode::Name;
}

void TWorkButtons::Click(TWorkButton button) {
    bool& clicked = button == TWorkButton::Name ? nameDown_ : extDown_;
    bool& other = button == TWorkButton::Name ? extDown_ : nameDown_;
    clicked = !clicked;
    if (!clicked && !other)
        other = true;
}
