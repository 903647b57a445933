#include "filelist/WorkPart.h"

TNameParts SplitName(TTextView name) {
    const std::size_t dot = name.rfind(U'.');
    if (dot == TTextView::npos)
        return {TText(name), TText(), false};
    return {TText(name.substr(0, dot)), TText(name.substr(dot + 1)), true};
}

TTextView WorkPartView(TTextView name, TWorkMode mode) {
    const std::size_t dot = name.rfind(U'.');
    switch (mode) {
    case TWorkMode::Name:
        return dot == TTextView::npos ? name : name.substr(0, dot);
    case TWorkMode::Extension:
        return dot == TTextView::npos ? TTextView() : name.substr(dot + 1);
    case TWorkMode::Whole:
        break;
    }
    return name;
}

TText WorkPart(TTextView name, TWorkMode mode) {
    return TText(WorkPartView(name, mode));
}

void ReplaceWorkPart(TText& name, TWorkMode mode, TTextView part) {
    const std::size_t dot = name.rfind(U'.');
    switch (mode) {
    case TWorkMode::Name:
        if (dot == TText::npos)
            name.assign(part);
        else
            name.replace(0, dot, part);
        return;
    case TWorkMode::Extension:
        if (dot != TText::npos) {
            name.replace(dot + 1, TText::npos, part);
        } else if (!part.empty()) {
            name += U'.';
            name += part;
        }
        return;
    case TWorkMode::Whole:
        break;
    }
    name.assign(part);
}

TText WithWorkPart(TTextView name, TWorkMode mode, TTextView part) {
    TText result(name);
    ReplaceWorkPart(result, mode, part);
    return result;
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
