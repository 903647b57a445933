#include "ui/TagOptions.h"

#include "engine/SearchEngine.h"
#include "metadata/FileTags.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "text/TextTools.h"
#include "ui/Settings.h"

#include <QAction>
#include <QMenu>

namespace morwick::ui {

namespace {

constexpr const char* Section = "Tags";
constexpr const char* Id3v1OnlyKey = "ReadId3v1Only";
constexpr const char* SlashKey = "SlashReplacement";

} // namespace

void loadTagOptions(const std::string& fileName, TagOptions& options) {
    const std::string path = optionsPath(fileName);
    if (!platform::fileExists(path))
        return;
    platform::IniFile ini;
    if (!ini.load(path))
        return;
    options.id3v1Only = ini.readString(Section, Id3v1OnlyKey, "0") != "0";
    std::string slash = ini.readString(Section, SlashKey, "");
    // Written in quotes, so that spaces at its ends stay.
    if (slash.size() >= 2 && slash.front() == '"' && slash.back() == '"')
        slash = slash.substr(1, slash.size() - 2);
    options.slashReplacement = text::fromUtf8(slash);
}

bool saveTagOptions(const std::string& fileName, const TagOptions& options) {
    platform::createProgramFolder();
    platform::IniFile ini;
    if (!ini.load(optionsPath(fileName)))
        return false;
    std::string slash = text::toUtf8(options.slashReplacement);
    // One line holds the value: a line break cannot be stored.
    if (slash.find_first_of("\r\n") != std::string::npos)
        slash.clear();
    bool written = ini.writeString(Section, Id3v1OnlyKey, options.id3v1Only ? "1" : "0");
    written &= ini.writeString(Section, SlashKey, slash.empty() ? slash : '"' + slash + '"');
    return written && ini.save();
}

TagOptionsControl::TagOptionsControl(QMenu* menu, QAction* after, engine::SearchEngine& engine,
                                     QObject* parent)
    : QObject(parent), m_engine(engine) {
    m_tick = new QAction(QStringLiteral("Read ID&3v1 tags only"), menu);
    m_tick->setObjectName(QStringLiteral("acReadId3v1Only"));
    m_tick->setCheckable(true);
    const QString hint = QStringLiteral("Take the tag parameters from the ID3v1 tag alone");
    m_tick->setToolTip(hint);
    m_tick->setStatusTip(hint);
    const QList<QAction*> entries = menu->actions();
    const qsizetype place = entries.indexOf(after);
    if (place >= 0 && place + 1 < entries.size())
        menu->insertAction(entries.at(place + 1), m_tick);
    else
        menu->addAction(m_tick);
    connect(m_tick, &QAction::toggled, this, &TagOptionsControl::onToggled);
}

void TagOptionsControl::apply(const TagOptions& options) {
    m_tick->setChecked(options.id3v1Only);
    metadata::setId3v1Only(options.id3v1Only);
    m_engine.params().setSlashReplacement(options.slashReplacement);
}

TagOptions TagOptionsControl::options() const {
    return {m_tick->isChecked(), m_engine.params().slashReplacement()};
}

void TagOptionsControl::onToggled(bool checked) {
    metadata::setId3v1Only(checked);
}

} // namespace morwick::ui
