#include "ui/LivePreview.h"

#include "session/Session.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/OperationPanels.h"
#include "ui/QtText.h"
#include "ui/SearchReplacePanel.h"
#include "ui/WindowStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>

namespace morwick::ui {

// A label that shortens its text to the room it is given, so that a long name never widens the
// status line: first the name before the change, in its middle, so that what it becomes stays in
// sight; then the new name at its end. Its hint is always the whole text.
class ShortenedLabel : public QLabel {
public:
    explicit ShortenedLabel(QWidget* parent) : QLabel(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(0);
    }
    // The text is head + middle + tail; middle is what gives way first.
    void setParts(const QString& head, const QString& middle, const QString& tail) {
        m_head = head;
        m_middle = middle;
        m_tail = tail;
        setToolTip(head + middle + tail);
        shorten();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        shorten();
    }

private:
    void shorten() {
        const QFontMetrics metrics = fontMetrics();
        const int room = contentsRect().width();
        const QString whole = m_head + m_middle + m_tail;
        if (metrics.horizontalAdvance(whole) <= room) {
            setText(whole);
            return;
        }
        const int rest = metrics.horizontalAdvance(m_head + m_tail);
        QString middle = metrics.elidedText(m_middle, Qt::ElideMiddle, room - rest);
        if (middle.size() > 1 || m_middle.isEmpty()) {
            setText(metrics.elidedText(m_head + middle + m_tail, Qt::ElideRight, room));
            return;
        }
        // Even the new name alone is too long: a quarter of the room for the old one, the rest
        // for the start of the new one.
        const int afterHead = room - metrics.horizontalAdvance(m_head);
        middle = metrics.elidedText(m_middle, Qt::ElideMiddle, afterHead / 4);
        const int tailRoom = afterHead - metrics.horizontalAdvance(middle);
        setText(m_head + middle + metrics.elidedText(m_tail, Qt::ElideRight, tailRoom));
    }

    QString m_head;
    QString m_middle;
    QString m_tail;
};

namespace {

struct PreviewParts {
    QString head;
    QString middle; // the name before, where there is one
    QString tail;
};

PreviewParts previewParts(const session::Preview& preview) {
    const QString lead = QStringLiteral("Preview: ");
    switch (preview.kind) {
    case session::Preview::Kind::Nothing:
        break;
    case session::Preview::Kind::NoMatch:
        return {lead + QStringLiteral("no match"), {}, {}};
    case session::Preview::Kind::Report:
        return {lead + toQString(preview.report), {}, {}};
    case session::Preview::Kind::Renamed:
        return {lead, toQString(preview.before),
                QStringLiteral(" \u2192 ") + toQString(preview.after)};
    }
    return {};
}

} // namespace

LivePreview::LivePreview(session::Session& session, OperationPanels& panels,
                         std::function<filelist::WorkMode()> workMode, QStatusBar* bar,
                         QObject* parent)
    : QObject(parent), m_session(session), m_panels(panels), m_workMode(std::move(workMode)) {
    m_field = new ShortenedLabel(bar);
    m_field->setObjectName(QStringLiteral("stPreview"));
    m_field->setFont(style::statusFont());
    m_field->setContentsMargins(4, 0, 4, 0);
    m_field->hide();
    // Between the path and the file count, with twice the path's share of the room: while the
    // user types, the preview is what they look at.
    bar->addWidget(m_field, 2);
    watchFields();
}

void LivePreview::watchFields() {
    const auto again = [this] { refresh(); };
    SearchReplacePanel* sr = m_panels.searchReplace;
    InsertDeletePanel* id = m_panels.insertDelete;
    for (QComboBox* field : {sr->searchWhatEdit, sr->replaceWithEdit, id->textToInsertEdit})
        connect(field, &QComboBox::editTextChanged, this, again);
    for (QCheckBox* box : {sr->matchCaseBox, sr->wholeWordsBox, sr->wildcardsBox, sr->paramsBox,
                           sr->variablesBox, id->border1Box, id->border2Box, id->paramsBox})
        connect(box, &QCheckBox::toggled, this, again);
    // After the panel's own handlers, connected first: the mode has changed by then.
    for (QPushButton* button : {sr->replaceRollOutHeader, id->insertButton, id->deleteButton})
        connect(button, &QPushButton::clicked, this, again);
    for (QSpinBox* border : {id->border1Edit, id->border2Edit})
        connect(border, &QSpinBox::valueChanged, this, again);
    for (QRadioButton* button : m_panels.changeCase->rbCase)
        connect(button, &QRadioButton::toggled, this, again);
    // Shown and hidden by the panel commands and the close buttons.
    for (QWidget* panel : {static_cast<QWidget*>(sr), static_cast<QWidget*>(id),
                           static_cast<QWidget*>(m_panels.changeCase)})
        panel->installEventFilter(this);
}

bool LivePreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        refresh();
    return QObject::eventFilter(watched, event);
}

session::Preview LivePreview::previewOf(const CaptionPanel* panel, int index) const {
    const filelist::FileList& list = m_session.list();
    const engine::SearchEngine& engine = m_session.engine();
    if (panel == m_panels.searchReplace) {
        session::SearchArgs args = m_panels.searchReplace->searchArgs();
        args.workMode = m_workMode();
        return session::previewSearch(list, index, engine, args);
    }
    operations::InsertDeleteCaseArgs args = panel == m_panels.insertDelete
                                                ? m_panels.insertDelete->insertDeleteArgs()
                                                : m_panels.changeCase->caseArgs();
    args.workMode = m_workMode();
    return session::previewChange(list, index, engine, args);
}

void LivePreview::refresh() {
    // The panel the user sees: hidden ones are explicitly so, even while the window is not shown.
    const CaptionPanel* panel = nullptr;
    for (const CaptionPanel* each : {static_cast<const CaptionPanel*>(m_panels.searchReplace),
                                     static_cast<const CaptionPanel*>(m_panels.insertDelete),
                                     static_cast<const CaptionPanel*>(m_panels.changeCase)}) {
        if (!each->isHidden())
            panel = each;
    }
    // While a run goes, the list is the run's.
    const int index = panel && !m_session.isRunning() ? m_session.list().currentIndex() : -1;
    const PreviewParts parts = index >= 0 ? previewParts(previewOf(panel, index)) : PreviewParts{};
    m_text = parts.head + parts.middle + parts.tail;
    m_field->setParts(parts.head, parts.middle, parts.tail);
    m_field->setVisible(!m_text.isEmpty());
}

} // namespace morwick::ui
