#include "filelist/WorkPart.h"

namespace morwick::filelist {

NameParts splitName(TextView name) {
    const std::size_t dot = name.rfind(U'.');
    if (dot == TextView::npos)
        return {Text(name), Text(), false};
    return {Text(name.substr(0, dot)), Text(name.substr(dot + 1)), true};
}

TextView workPartView(TextView name, WorkMode mode) {
    const std::size_t dot = name.rfind(U'.');
    switch (mode) {
    case WorkMode::Name:
        return dot == TextView::npos ? name : name.substr(0, dot);
    case WorkMode::Extension:
        return dot == TextView::npos ? TextView() : name.substr(dot + 1);
    case WorkMode::Whole:
        break;
    }
    return name;
}

Text workPart(TextView name, WorkMode mode) {
    return Text(workPartView(name, mode));
}

void replaceWorkPart(Text& name, WorkMode mode, TextView part) {
    const std::size_t dot = name.rfind(U'.');
    switch (mode) {
    case WorkMode::Name:
        if (dot == Text::npos)
            name.assign(part);
        else
            name.replace(0, dot, part);
        return;
    case WorkMode::Extension:
        if (dot != Text::npos) {
            name.replace(dot + 1, Text::npos, part);
        } else if (!part.empty()) {
            name += U'.';
            name += part;
        }
        return;
    case WorkMode::Whole:
        break;
    }
    name.assign(part);
}

Text withWorkPart(TextView name, WorkMode mode, TextView part) {
    Text result(name);
    replaceWorkPart(result, mode, part);
    return result;
}

WorkMode WorkButtons::mode() const {
    if (m_nameDown && m_extDown)
        return WorkMode::Whole;
    return m_extDown ? WorkMode::Extension : WorkMode::Name;
}

void WorkButtons::click(WorkButton button) {
    bool& clicked = button == WorkButton::Name ? m_nameDown : m_extDown;
    bool& other = button == WorkButton::Name ? m_extDown : m_nameDown;
    clicked = !clicked;
    if (!clicked && !other)
        other = true;
}

} // namespace morwick::filelist
