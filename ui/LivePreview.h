#pragma once

// The live preview in the status line: while an operation panel is shown, what its start button
// would make of the current entry, worked out again as the user types in the panel's fields
// ("Preview: 07 - Intro.mp3 → Intro - 07.mp3", "Preview: no match"). It is worked out on the
// window's thread for that one entry, with a copy of the engine's settings (session/Preview.h),
// and touches neither the list nor its undo history.

#include "filelist/WorkPart.h"
#include "session/Preview.h"

#include <QObject>
#include <QString>
#include <functional>

class QStatusBar;
namespace morwick::session {
class Session;
} // namespace morwick::session

namespace morwick::ui {

class CaptionPanel;
class OperationPanels;
class ShortenedLabel;

class LivePreview : public QObject {
    Q_OBJECT
public:
    // The preview's field goes into bar, after the path; workMode is the part of the names
    // the runs work on.
    LivePreview(session::Session& session, OperationPanels& panels,
                std::function<filelist::WorkMode()> workMode, QStatusBar* bar,
                QObject* parent = nullptr);

    // Works the preview out again for the shown panel and the current entry: hidden while no
    // panel is shown, an operation runs, or there is nothing to show.
    void refresh();
    // The whole text shown (the field may show it shortened); empty while hidden.
    const QString& text() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchFields();
    session::Preview previewOf(const CaptionPanel* panel, int index) const;

    session::Session& m_session;
    OperationPanels& m_panels;
    std::function<filelist::WorkMode()> m_workMode;
    ShortenedLabel* m_field;
    QString m_text;
};

} // namespace morwick::ui
