#include "ui/FieldEditorWindow.h"

#include "platform/FileContents.h"
#include "platform/TextLines.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"
#include "ui/QtText.h"
#include "ui/WindowStyle.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace morwick::ui {

namespace {

constexpr int RowHeight = 33;
constexpr int ButtonHeight = 31;
constexpr int IconSize = 25;
const QPoint FirstPlace(309, 137);
const QSize FirstOuterSize(588, 427);

const FileDialogSetup OpenDialogSetup{QStringLiteral("Open a text file"),
                                      QStringLiteral("Text file (*.txt);;Any file (*)"), QString()};
const FileDialogSetup SaveDialogSetup{QStringLiteral("Save to a text file"),
                                      QStringLiteral("Text file (*.txt);;Any file (*)"),
                                      QStringLiteral("txt")};

struct ParamButton {
    const char* name;
    const char* hint;
    const char* menuCaption;
    const char* glyph;
};

// By index; Ctrl+1 ... Ctrl+9 and Ctrl+0 in this order.
const ParamButton ParamButtons[10] = {
    {"tbID3Title", "Insert variable for a TITLE part of ID3 tag (Ctrl+1)", "ID3 Title", "Ti"},
    {"tbID3Artist", "Insert variable for a ARTIST part of ID3 tag (Ctrl+2)", "ID3 Artist", "Ar"},
    {"tbID3Album", "Insert variable for a ALBUM part of ID3 tag (Ctrl+3)", "ID3 Album", "Al"},
    {"tbID3Comment", "Insert variable for a COMMENT part of ID3 tag (Ctrl+4)", "ID3 Comment", "Co"},
    {"tbID3Year", "Insert variable for a YEAR part of ID3 tag (Ctrl+5)", "ID3 Year", "Yr"},
    {"tbID3Num", "Insert variable for a TRACK NUMBER part of ID3 tag (Ctrl+6)", "ID3 Track number",
     "#"},
    {"tbID3Genre", "Insert variable for a GENRE part of ID3 tag (Ctrl+7)", "ID3 Genre", "Ge"},
    {"tbFName", "Insert variable for a file name (Ctrl+8)", "File name", "Fn"},
    {"tbFolder", "Insert variable for a folder name (Ctrl+9)", "Directory path", "Fo"},
    {"tbIndex", "Insert variable for a index number in a file list (Ctrl+0)", "Item index", "Ix"},
};

struct MarkerButton {
    const char* name;
    const char* hint;
    const char* menuCaption;
    const char* glyph;
    Marker marker;
};

const MarkerButton MarkerButtons[6] = {
    {"tbCharJok", "Insert wildcard for a single character (?)", "Insert character wildcard (?)",
     "?", Marker::LetterJoker},
    {"tbTextJok", "Insert wild card for a group of character (*)", "Insert text wildcard (*)", "*",
     Marker::TextJoker},
    {"tbDigitJok", "Insert wildcard for a single digit (^)", "Insert digit wildcard (^)", "^",
     Marker::DigitJoker},
    {"tbNumJok", "Insert wildcard for a number (&)", "Insert number wildcard (&&)", "&",
     Marker::NumberJoker},
    {"tbOpenVar", "Start a variable - {", "Open variable ({)", "{", Marker::VariableStart},
    {"tbCloseVar", "End a variable - }", "Close variable (})", "}", Marker::VariableEnd},
};

QIcon painted(const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return QIcon(pixmap);
}

QIcon glyph(const QString& text, QColor colour) {
    return painted([&](QPainter& p) {
        QFont font(QStringLiteral("Arial"), text.size() > 1 ? 9 : 15, QFont::Bold);
        font.setPixelSize(text.size() > 1 ? 12 : 20);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRect(0, 0, IconSize, IconSize), Qt::AlignCenter, text);
    });
}

QIcon sheet(const std::function<void(QPainter&)>& extra) {
    return painted([&](QPainter& p) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 2.5, 13, 18));
        p.setPen(QColor(0x90, 0x90, 0x90));
        for (int y = 7; y <= 16; y += 3)
            p.drawLine(8, y, 16, y);
        extra(p);
    });
}

QIcon acceptIcon() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x1E, 0x8C, 0x3C), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 13), QPointF(10, 18), QPointF(20, 6)}));
    });
}

QIcon cancelIcon() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(0xC8, 0x28, 0x28), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(19, 19));
        p.drawLine(QPointF(19, 6), QPointF(6, 19));
    });
}

QIcon openIcon() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x80, 0x60, 0x10), 1));
        p.setBrush(QColor(0xF0, 0xC8, 0x50));
        p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(9, 7), QPointF(11, 9), QPointF(21, 9),
                                 QPointF(21, 20), QPointF(3, 20)}));
        p.setBrush(QColor(0xFF, 0xE0, 0x80));
        p.drawPolygon(
            QPolygonF({QPointF(6, 12), QPointF(23, 12), QPointF(20, 20), QPointF(3, 20)}));
    });
}

QIcon insertIcon() {
    return sheet([](QPainter& p) {
        p.setPen(QPen(QColor(0x1E, 0x8C, 0x3C), 2.4));
        p.drawLine(QPointF(17, 14), QPointF(17, 23));
        p.drawLine(QPointF(12.5, 18.5), QPointF(21.5, 18.5));
    });
}

QIcon saveIcon() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x20, 0x30, 0x60), 1));
        p.setBrush(QColor(0x40, 0x60, 0xA0));
        p.drawRect(QRectF(3.5, 3.5, 18, 18));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 3.5, 10, 7));
        p.setBrush(QColor(0xD0, 0xD0, 0xD0));
        p.drawRect(QRectF(6.5, 14.5, 12, 7));
    });
}

QIcon undoIcon() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x20, 0x40, 0x90), 2.6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath arc;
        arc.moveTo(7, 11);
        arc.cubicTo(12, 5, 22, 7, 20, 16);
        arc.cubicTo(19, 19, 16, 20, 14, 20);
        p.drawPath(arc);
        p.setBrush(QColor(0x20, 0x40, 0x90));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(11, 9), QPointF(5, 14)}));
    });
}

QIcon cutIcon() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.8));
        p.drawLine(QPointF(8, 3), QPointF(15, 15));
        p.drawLine(QPointF(17, 3), QPointF(10, 15));
        p.setPen(QPen(QColor(0xC8, 0x28, 0x28), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 18), 3.5, 3.5);
        p.drawEllipse(QPointF(17, 18), 3.5, 3.5);
    });
}

QIcon copyIcon() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(QColor(0xE8, 0xE8, 0xE8));
        p.drawRect(QRectF(3.5, 3.5, 12, 14));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9.5, 8.5, 12, 14));
    });
}

QIcon pasteIcon() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x60, 0x40, 0x10), 1));
        p.setBrush(QColor(0xC8, 0x96, 0x50));
        p.drawRect(QRectF(4.5, 4.5, 15, 18));
        p.setBrush(QColor(0xA0, 0xA0, 0xA0));
        p.drawRect(QRectF(8.5, 2.5, 7, 4));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(11.5, 10.5, 10, 12));
    });
}

// The text area's characters as they were put in: toPlainText would turn every no-break space
// into a space and every line separator into a line break.
QString memoText(const QPlainTextEdit& memo) {
    return memo.document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QToolBar* makeToolBar(const QString& name, QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(IconSize, IconSize));
    bar->setFixedHeight(RowHeight);
    bar->setContentsMargins(0, 0, 0, 0);
    return bar;
}

} // namespace

FieldEditorWindow::FieldEditorWindow(QWidget* parent)
    : QDialog(parent), m_ownBoxes(std::make_unique<QtMessageBoxes>()),
      m_ownDialogs(std::make_unique<QtFileDialogs>()), m_boxes(m_ownBoxes.get()),
      m_dialogs(m_ownDialogs.get()), m_markerSource([] { return InsertMarkers(); }) {
    setObjectName(QStringLiteral("EditForm"));
    setWindowTitle(QStringLiteral("Editor"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(style::windowFont());
    style::applyWindowPalette(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBars();

    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont(QStringLiteral("Courier New"), 11);
    memoFont.setStyleHint(QFont::TypeWriter);
    memo->setFont(memoFont);
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    // Keys reach the window before the text area.
    memo->installEventFilter(this);
    connect(memo, &QPlainTextEdit::textChanged, this, &FieldEditorWindow::onTextChanged);
    layout->addWidget(memo, 1);

    buildPopUp();
    connect(memo, &QPlainTextEdit::customContextMenuRequested, this,
            [this](const QPoint& at) { popUp->exec(memo->viewport()->mapToGlobal(at)); });

    resize(FirstOuterSize);
    move(FirstPlace);
}

FieldEditorWindow::~FieldEditorWindow() = default;

void FieldEditorWindow::setMessageBoxes(MessageBoxes* boxes) {
    m_boxes = boxes != nullptr ? boxes : m_ownBoxes.get();
}

void FieldEditorWindow::setFileDialogs(FileDialogs* dialogs) {
    m_dialogs = dialogs != nullptr ? dialogs : m_ownDialogs.get();
}

QAction* FieldEditorWindow::addButton(QToolBar* bar, const QString& name, const QString& hint,
                                      const QIcon& icon, int width,
                                      void (FieldEditorWindow::*handler)()) {
    QAction* action = bar->addAction(icon, hint);
    action->setObjectName(name);
    action->setToolTip(hint);
    if (handler != nullptr)
        connect(action, &QAction::triggered, this, handler);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
        button->setObjectName(name);
        button->setFixedSize(width, ButtonHeight);
        button->setAutoRaise(true);
        // The caret stays in the text area.
        button->setFocusPolicy(Qt::NoFocus);
    }
    return action;
}

void FieldEditorWindow::buildToolBars() {
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("ToolBand"));
    auto* rows = new QVBoxLayout(band);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* firstRow = new QWidget(band);
    auto* first = new QHBoxLayout(firstRow);
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(4);
    m_secondRow = new QWidget(band);
    auto* second = new QHBoxLayout(m_secondRow);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(4);
    rows->addWidget(firstRow);
    rows->addWidget(m_secondRow);

    toolBar1 = makeToolBar(QStringLiteral("ToolBar1"), firstRow);
    addButton(toolBar1, QStringLiteral("tbAccept"),
              QStringLiteral("Accept changes and close editor (Ctrl+S)"), acceptIcon(), 32,
              &FieldEditorWindow::onAccept);
    addButton(toolBar1, QStringLiteral("tbCancel"),
              QStringLiteral("Close editor without saving the changes (ESC)"), cancelIcon(), 32,
              &FieldEditorWindow::onCancel);

    toolBar2 = makeToolBar(QStringLiteral("ToolBar2"), firstRow);
    addButton(toolBar2, QStringLiteral("tbOpen"), QStringLiteral("Open text file (Ctrl+O)"),
              openIcon(), 33, &FieldEditorWindow::onOpen);
    addButton(toolBar2, QStringLiteral("tbInsert"), QStringLiteral("Insert text file (Ctrl+I)"),
              insertIcon(), 33, &FieldEditorWindow::onInsertFile);
    addButton(toolBar2, QStringLiteral("tbSaveAs"), QStringLiteral("Save to a text file (Ctrl+S)"),
              saveIcon(), 33, &FieldEditorWindow::onSaveAs);

    toolBar3 = makeToolBar(QStringLiteral("ToolBar3"), firstRow);
    addButton(toolBar3, QStringLiteral("tbUndo"), QStringLiteral("Undo (Ctrl+Z)"), undoIcon(), 32,
              &FieldEditorWindow::onUndo);
    toolBar3->addSeparator();
    addButton(toolBar3, QStringLiteral("tbCut"), QStringLiteral("Cut (Ctrl+X)"), cutIcon(), 32,
              &FieldEditorWindow::onCut);
    addButton(toolBar3, QStringLiteral("tbCopy"), QStringLiteral("Copy (Ctrl+C)"), copyIcon(), 32,
              &FieldEditorWindow::onCopy);
    addButton(toolBar3, QStringLiteral("tbPaste"), QStringLiteral("Paste (Ctrl+V)"), pasteIcon(),
              32, &FieldEditorWindow::onPaste);

    toolBar4 = makeToolBar(QStringLiteral("ToolBar4"), firstRow);
    for (const auto& marker : MarkerButtons) {
        if (marker.marker == Marker::VariableStart)
            toolBar4->addSeparator();
        QAction* action =
            addButton(toolBar4, QString::fromLatin1(marker.name), QString::fromLatin1(marker.hint),
                      glyph(QString::fromLatin1(marker.glyph), QColor(style::Accent)), 32, nullptr);
        connect(action, &QAction::triggered, this,
                [this, which = marker.marker] { onMarker(which); });
    }

    toolBar5 = makeToolBar(QStringLiteral("ToolBar5"), m_secondRow);
    for (int index = 0; index < 10; ++index) {
        if (index == 7 || index == 9)
            toolBar5->addSeparator();
        const auto& param = ParamButtons[index];
        QAction* action = addButton(
            toolBar5, QString::fromLatin1(param.name), QString::fromLatin1(param.hint),
            glyph(QString::fromLatin1(param.glyph), QColor(0x21, 0x44, 0x7D)), 32, nullptr);
        connect(action, &QAction::triggered, this, [this, index] { onParam(index); });
    }

    for (QToolBar* bar : {toolBar1, toolBar2, toolBar3, toolBar4})
        first->addWidget(bar);
    first->addStretch(1);
    second->addWidget(toolBar5);
    second->addStretch(1);
    layout()->addWidget(band);
}

void FieldEditorWindow::buildPopUp() {
    popUp = new QMenu(this);
    popUp->setObjectName(QStringLiteral("PopUp"));
    style::styleMenu(popUp);
    auto addEntry = [](QMenu* menu, const char* name, const QString& caption,
                       const QKeySequence& keys) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) {
            // Shown beside the entry; handleKeyDown does the work while the menu is closed.
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        return action;
    };
    connect(addEntry(popUp, "pmSelectAll", QStringLiteral("Select All"),
                     QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, this, &FieldEditorWindow::onSelectAll);
    popUp->addSeparator();
    connect(addEntry(popUp, "pmCut", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X)),
            &QAction::triggered, this, &FieldEditorWindow::onCut);
    connect(addEntry(popUp, "pmCopy", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, &FieldEditorWindow::onCopy);
    connect(addEntry(popUp, "pmPaste", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)),
            &QAction::triggered, this, &FieldEditorWindow::onPaste);
    popUp->addSeparator();

    insertWildcardMenu = popUp->addMenu(QStringLiteral("Insert Wildcard"));
    insertWildcardMenu->setObjectName(QStringLiteral("pmInsertWildcard"));
    insertWildcardMenu->menuAction()->setObjectName(QStringLiteral("pmInsertWildcard"));
    style::styleMenu(insertWildcardMenu);
    for (int number = 0; number < 6; ++number) {
        const auto& marker = MarkerButtons[number];
        if (marker.marker == Marker::VariableStart)
            insertWildcardMenu->addSeparator();
        QAction* entry = insertWildcardMenu->addAction(QString::fromLatin1(marker.menuCaption));
        entry->setObjectName(QStringLiteral("pmWildcard%1").arg(number));
        entry->setData(number);
        connect(entry, &QAction::triggered, this,
                [this, which = marker.marker] { onMarker(which); });
    }
    popUp->addSeparator();

    insertParameterMenu = popUp->addMenu(QStringLiteral("Insert Parameter"));
    insertParameterMenu->setObjectName(QStringLiteral("pmInsertParameter"));
    insertParameterMenu->menuAction()->setObjectName(QStringLiteral("pmInsertParameter"));
    style::styleMenu(insertParameterMenu);
    for (int index = 0; index < 10; ++index) {
        if (index == 7 || index == 9)
            insertParameterMenu->addSeparator();
        QAction* entry =
            insertParameterMenu->addAction(QString::fromLatin1(ParamButtons[index].menuCaption));
        entry->setObjectName(QStringLiteral("pmParam%1").arg(index));
        entry->setData(index);
        // pmParamClick: by index, as the button of that index.
        connect(entry, &QAction::triggered, this, [this, index] { onParam(index); });
    }
}

bool FieldEditorWindow::editFieldText(QString& text, bool showWildcards, bool showParameters) {
    m_accepted = false;
    m_closedByButton = false;
    memo->setPlainText(withLfBreaks(text));
    toolBar4->setVisible(showWildcards);
    toolBar5->setVisible(showParameters);
    m_secondRow->setVisible(showParameters);
    memo->moveCursor(QTextCursor::End);
    m_modified = false;
    m_undoneLast = false;
    insertWildcardMenu->menuAction()->setEnabled(showWildcards);
    insertParameterMenu->menuAction()->setEnabled(showParameters);
    memo->setFocus(Qt::OtherFocusReason);

    exec();

    if (m_accepted)
        text = withCrLfBreaks(memoText(*memo));
    memo->clear();
    m_modified = false;
    return m_accepted;
}

void FieldEditorWindow::finish(bool accepted) {
    m_accepted = accepted;
    m_closedByButton = true;
    done(accepted ? Accepted : Rejected);
}

void FieldEditorWindow::onAccept() {
    finish(true);
}

void FieldEditorWindow::onCancel() {
    finish(false);
}

void FieldEditorWindow::reject() {
    onCancel();
}

void FieldEditorWindow::closeEvent(QCloseEvent* event) {
    if (!m_closedByButton && m_modified) {
        switch (m_boxes->askYesNoCancel(this, QStringLiteral("Do you wish to apply changes?"))) {
        case filelist::Answer::Yes:
            m_accepted = true;
            break;
        case filelist::Answer::No:
            m_accepted = false;
            break;
        case filelist::Answer::Cancel:
            event->ignore();
            return;
        }
    }
    event->accept();
    // Not QDialog's own handling, which would reject and so undo a Yes.
    done(m_accepted ? Accepted : Rejected);
}

void FieldEditorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // The first place and size are of the outer frame; later showings keep the user's.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isEmpty())
        resize(FirstOuterSize - frame);
    move(FirstPlace);
}

bool FieldEditorWindow::readFileOrTell(const QString& path, std::string& contents) {
    if (platform::readFileContents(QFile::encodeName(path).toStdString(), contents) ==
        platform::ReadFileResult::Ok)
        return true;
    m_boxes->showError(this, QStringLiteral("Cannot read the file \"%1\".").arg(path));
    return false;
}

void FieldEditorWindow::onOpen() {
    const QString path = m_dialogs->openFileName(this, OpenDialogSetup);
    std::string contents;
    if (path.isEmpty() || !readFileOrTell(path, contents))
        return;
    memo->setPlainText(withLfBreaks(toQString(text::fromUtf8(contents))));
}

void FieldEditorWindow::onInsertFile() {
    const QString path = m_dialogs->openFileName(this, OpenDialogSetup);
    std::string contents;
    if (path.isEmpty() || !readFileOrTell(path, contents))
        return;
    // Every line with its own break, appended right after the last character wherever the
    // caret is.
    QString appended;
    for (const auto& line : platform::splitLines(contents))
        appended += toQString(text::fromUtf8(line)) + QLatin1Char('\n');
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(appended);
    memo->setTextCursor(cursor);
}

void FieldEditorWindow::onSaveAs() {
    const QString path = m_dialogs->saveFileName(this, SaveDialogSetup);
    if (path.isEmpty())
        return;
    // The text area's lines: a final line break adds no line.
    QStringList lines = memoText(*memo).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        bytes.push_back(text::toUtf8(toText(line)));
    if (platform::writeUserFile(QFile::encodeName(path).toStdString(),
                                platform::joinLinesCrLf(bytes)) != platform::WriteFileResult::Ok)
        m_boxes->showError(this, QStringLiteral("Cannot write the file \"%1\".").arg(path));
}

void FieldEditorWindow::onUndo() {
    // One step, as the system's edit control has: a second Undo takes the first back.
    m_undoing = true;
    if (m_undoneLast && memo->document()->isRedoAvailable()) {
        memo->redo();
        m_undoneLast = false;
    } else if (memo->document()->isUndoAvailable()) {
        memo->undo();
        m_undoneLast = true;
    }
    m_undoing = false;
}

void FieldEditorWindow::onCut() {
    memo->cut();
}

void FieldEditorWindow::onCopy() {
    memo->copy();
}

void FieldEditorWindow::onPaste() {
    memo->paste();
}

void FieldEditorWindow::onSelectAll() {
    memo->selectAll();
}

void FieldEditorWindow::insertIntoMemo(const Text& text) {
    if (text.empty())
        return;
    QTextCursor cursor = memo->textCursor();
    cursor.insertText(toQString(text));
    memo->setTextCursor(cursor);
}

void FieldEditorWindow::onMarker(Marker marker) {
    insertIntoMemo(m_markerSource().marker(static_cast<int>(marker)));
}

void FieldEditorWindow::onParam(int index) {
    insertIntoMemo(m_markerSource().parameterKey(index));
}

void FieldEditorWindow::onTextChanged() {
    m_modified = true;
    if (!m_undoing)
        m_undoneLast = false;
}

bool FieldEditorWindow::handleKeyDown(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        onCancel();
        return true;
    }
    const auto modifiers = event->modifiers();
    if ((modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) !=
        Qt::ControlModifier)
        return false;
    switch (key) {
    case Qt::Key_S:
        onAccept();
        return true;
    case Qt::Key_O:
        onOpen();
        return true;
    case Qt::Key_I:
        onInsertFile();
        return true;
    case Qt::Key_Z:
        onUndo();
        return true;
    case Qt::Key_X:
        onCut();
        return true;
    case Qt::Key_C:
        onCopy();
        return true;
    case Qt::Key_V:
        onPaste();
        return true;
    case Qt::Key_A:
        onSelectAll();
        return true;
    default:
        break;
    }
    // The digits of the main keyboard row, whether or not the parameter tool bar is shown.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // The keypad's digits insert nothing, neither a key nor, held with Ctrl, the digit.
        if (!(modifiers & Qt::KeypadModifier))
            onParam(key == Qt::Key_0 ? 9 : key - Qt::Key_1);
        return true;
    }
    return false;
}

bool FieldEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::ShortcutOverride) {
            // Claimed here so that it arrives as a key press and not as anyone's shortcut;
            // handleKeyDown then decides. Only the keys it knows are claimed.
            const bool ctrl =
                (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
                Qt::ControlModifier;
            const QString known = QStringLiteral("SOIZXCVA0123456789");
            if (key->key() == Qt::Key_Escape ||
                (ctrl && key->key() < 0x80 && known.contains(QChar(key->key())))) {
                event->accept();
                return true;
            }
            return false;
        }
        if (handleKeyDown(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FieldEditorWindow::keyPressEvent(QKeyEvent* event) {
    if (handleKeyDown(event))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace morwick::ui
