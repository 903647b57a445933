#pragma once

// The options of the tag readers, kept in "Options.ini" beside the window's own under a section
// of their own: "Read ID3v1 tags only" (a tick in the Edit menu, after "Reload ID3 tags") and
// "In parameter values, replace / with" (the text; empty keeps the "/").

#include "text/Text.h"

#include <QObject>
#include <string>

class QAction;
class QMenu;

namespace morwick::engine {
class SearchEngine;
} // namespace morwick::engine

namespace morwick::ui {

struct TagOptions {
    bool id3v1Only = false;
    Text slashReplacement;
    bool operator==(const TagOptions&) const = default;
};

// Reads the section into options; a missing file or key leaves the start values.
void loadTagOptions(const std::string& fileName, TagOptions& options);
// Writes the section, keeping every other key of the file. False when it cannot be written.
bool saveTagOptions(const std::string& fileName, const TagOptions& options);

// The tick in the menu and the options' effect on the readers and the engine.
class TagOptionsControl : public QObject {
    Q_OBJECT
public:
    // Adds the tick to menu after the entry of after (or at its end).
    TagOptionsControl(QMenu* menu, QAction* after, engine::SearchEngine& engine, QObject* parent);

    void apply(const TagOptions& options);
    TagOptions options() const;
    QAction* tick() const { return m_tick; }

private:
    void onToggled(bool checked);

    engine::SearchEngine& m_engine;
    QAction* m_tick = nullptr;
};

} // namespace morwick::ui
