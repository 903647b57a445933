#include "ui/EditForm.h"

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

namespace {

constexpr int RowHeight = 33;
constexpr int ButtonHeight = 31;
constexpr int IconSize = 25;
const QPoint FirstPlace(309, 137);
const QSize FirstOuterSize(588, 427);

const TFileDialogSetup OpenDialogSetup{QStringLiteral("Open a text file"),
                                       QStringLiteral("Text file (*.txt);;Any file (*)"),
                                       QString()};
const TFileDialogSetup SaveDialogSetup{QStringLiteral("Save to a text file"),
                                       QStringLiteral("Text file (*.txt);;Any file (*)"),
                                       QStringLiteral("txt")};

struct TParamButton {
    const char* Name;
    const char* Hint;
    const char* MenuCaption;
    const char* Glyph;
};

// By index; Ctrl+1 ... Ctrl+9 and Ctrl+0 in this order.
const TParamButton ParamButtons[10] = {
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

struct TMarkerButton {
    const char* Name;
    const char* Hint;
    const char* MenuCaption;
    const char* Glyph;
    TMarker Marker;
};

const TMarkerButton MarkerButtons[6] = {
    {"tbCharJok", "Insert wildcard for a single character (?)", "Insert character wildcard (?)",
     "?", TMarker::LetterJoker},
    {"tbTextJok", "Insert wild card for a group of character (*)", "Insert text wildcard (*)", "*",
     TMarker::TextJoker},
    {"tbDigitJok", "Insert wildcard for a single digit (^)", "Insert digit wildcard (^)", "^",
     TMarker::DigitJoker},
    {"tbNumJok", "Insert wildcard for a number (&)", "Insert number wildcard (&&)", "&",
     TMarker::NumberJoker},
    {"tbOpenVar", "Start a variable - {", "Open variable ({)", "{", TMarker::VariableStart},
    {"tbCloseVar", "End a variable - }", "Close variable (})", "}", TMarker::VariableEnd},
};

QIcon Painted(const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return QIcon(pixmap);
}

QIcon Glyph(const QString& text, QColor colour) {
    return Painted([&](QPainter& p) {
        QFont font(QStringLiteral("Arial"), text.size() > 1 ? 9 : 15, QFont::Bold);
        font.setPixelSize(text.size() > 1 ? 12 : 20);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRect(0, 0, IconSize, IconSize), Qt::AlignCenter, text);
    });
}

QIcon Sheet(const std::function<void(QPainter&)>& extra) {
    return Painted([&](QPainter& p) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 2.5, 13, 18));
        p.setPen(QColor(0x90, 0x90, 0x90));
        for (int y = 7; y <= 16; y += 3)
            p.drawLine(8, y, 16, y);
        extra(p);
    });
}

QIcon AcceptIcon() {
    return Painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x1E, 0x8C, 0x3C), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 13), QPointF(10, 18), QPointF(20, 6)}));
    });
}

QIcon CancelIcon() {
    return Painted([](QPainter& p) {
        p.setPen(QPen(QColor(0xC8, 0x28, 0x28), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(19, 19));
        p.drawLine(QPointF(19, 6), QPointF(6, 19));
    });
}

QIcon OpenIcon() {
    return Painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x80, 0x60, 0x10), 1));
        p.setBrush(QColor(0xF0, 0xC8, 0x50));
        p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(9, 7), QPointF(11, 9), QPointF(21, 9),
                                 QPointF(21, 20), QPointF(3, 20)}));
        p.setBrush(QColor(0xFF, 0xE0, 0x80));
        p.drawPolygon(
            QPolygonF({QPointF(6, 12), QPointF(23, 12), QPointF(20, 20), QPointF(3, 20)}));
    });
}

QIcon InsertIcon() {
    return Sheet([](QPainter& p) {
        p.setPen(QPen(QColor(0x1E, 0x8C, 0x3C), 2.4));
        p.drawLine(QPointF(17, 14), QPointF(17, 23));
        p.drawLine(QPointF(12.5, 18.5), QPointF(21.5, 18.5));
    });
}

QIcon SaveIcon() {
    return Painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x20, 0x30, 0x60), 1));
        p.setBrush(QColor(0x40, 0x60, 0xA0));
        p.drawRect(QRectF(3.5, 3.5, 18, 18));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 3.5, 10, 7));
        p.setBrush(QColor(0xD0, 0xD0, 0xD0));
        p.drawRect(QRectF(6.5, 14.5, 12, 7));
    });
}

QIcon UndoIcon() {
    return Painted([](QPainter& p) {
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

QIcon CutIcon() {
    return Painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.8));
        p.drawLine(QPointF(8, 3), QPointF(15, 15));
        p.drawLine(QPointF(17, 3), QPointF(10, 15));
        p.setPen(QPen(QColor(0xC8, 0x28, 0x28), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 18), 3.5, 3.5);
        p.drawEllipse(QPointF(17, 18), 3.5, 3.5);
    });
}

QIcon CopyIcon() {
    return Painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(QColor(0xE8, 0xE8, 0xE8));
        p.drawRect(QRectF(3.5, 3.5, 12, 14));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9.5, 8.5, 12, 14));
    });
}

QIcon PasteIcon() {
    return Painted([](QPainter& p) {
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
QString MemoText(const QPlainTextEdit& memo) {
    return memo.document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QToolBar* MakeToolBar(const QString& name, QWidget* parent) {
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

TEditForm::TEditForm(QWidget* parent)
    : QDialog(parent), ownBoxes_(std::make_unique<TQtMessageBoxes>()),
      ownDialogs_(std::make_unique<TQtFileDialogs>()), boxes_(ownBoxes_.get()),
      dialogs_(ownDialogs_.get()), markerSource_([] { return TInsertMarkers(); }) {
    setObjectName(QStringLiteral("EditForm"));
    setWindowTitle(QStringLiteral("Editor"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(WindowStyle::WindowFont());
    WindowStyle::ApplyWindowPalette(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBars();

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont(QStringLiteral("Courier New"), 11);
    memoFont.setStyleHint(QFont::TypeWriter);
    Memo->setFont(memoFont);
    Memo->setContextMenuPolicy(Qt::CustomContextMenu);
    // Keys reach the window before the text area.
    Memo->installEventFilter(this);
    connect(Memo, &QPlainTextEdit::textChanged, this, &TEditForm::MemoChange);
    layout->addWidget(Memo, 1);

    BuildPopUp();
    connect(Memo, &QPlainTextEdit::customContextMenuRequested, this,
            [this](const QPoint& at) { PopUp->exec(Memo->viewport()->mapToGlobal(at)); });

    resize(FirstOuterSize);
    move(FirstPlace);
}

TEditForm::~TEditForm() = default;

void TEditForm::SetMessageBoxes(TMessageBoxes* boxes) {
    boxes_ = boxes != nullptr ? boxes : ownBoxes_.get();
}

void TEditForm::SetFileDialogs(TFileDialogs* dialogs) {
    dialogs_ = dialogs != nullptr ? dialogs : ownDialogs_.get();
}

QAction* TEditForm::AddButton(QToolBar* bar, const QString& name, const QString& hint,
                              const QIcon& icon, int width, void (TEditForm::*handler)()) {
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

void TEditForm::BuildToolBars() {
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("ToolBand"));
    auto* rows = new QVBoxLayout(band);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* firstRow = new QWidget(band);
    auto* first = new QHBoxLayout(firstRow);
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(4);
    secondRow_ = new QWidget(band);
    auto* second = new QHBoxLayout(secondRow_);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(4);
    rows->addWidget(firstRow);
    rows->addWidget(secondRow_);

    ToolBar1 = MakeToolBar(QStringLiteral("ToolBar1"), firstRow);
    AddButton(ToolBar1, QStringLiteral("tbAccept"),
              QStringLiteral("Accept changes and close editor (Ctrl+S)"), AcceptIcon(), 32,
              &TEditForm::tbAcceptClick);
    AddButton(ToolBar1, QStringLiteral("tbCancel"),
              QStringLiteral("Close editor without saving the changes (ESC)"), CancelIcon(), 32,
              &TEditForm::tbCancelClick);

    ToolBar2 = MakeToolBar(QStringLiteral("ToolBar2"), firstRow);
    AddButton(ToolBar2, QStringLiteral("tbOpen"), QStringLiteral("Open text file (Ctrl+O)"),
              OpenIcon(), 33, &TEditForm::tbOpenClick);
    AddButton(ToolBar2, QStringLiteral("tbInsert"), QStringLiteral("Insert text file (Ctrl+I)"),
              InsertIcon(), 33, &TEditForm::tbInsertClick);
    AddButton(ToolBar2, QStringLiteral("tbSaveAs"), QStringLiteral("Save to a text file (Ctrl+S)"),
              SaveIcon(), 33, &TEditForm::tbSaveAsClick);

    ToolBar3 = MakeToolBar(QStringLiteral("ToolBar3"), firstRow);
    AddButton(ToolBar3, QStringLiteral("tbUndo"), QStringLiteral("Undo (Ctrl+Z)"), UndoIcon(), 32,
              &TEditForm::tbUndoClick);
    ToolBar3->addSeparator();
    AddButton(ToolBar3, QStringLiteral("tbCut"), QStringLiteral("Cut (Ctrl+X)"), CutIcon(), 32,
              &TEditForm::tbCutClick);
    AddButton(ToolBar3, QStringLiteral("tbCopy"), QStringLiteral("Copy (Ctrl+C)"), CopyIcon(), 32,
              &TEditForm::tbCopyClick);
    AddButton(ToolBar3, QStringLiteral("tbPaste"), QStringLiteral("Paste (Ctrl+V)"), PasteIcon(),
              32, &TEditForm::tbPasteClick);

    ToolBar4 = MakeToolBar(QStringLiteral("ToolBar4"), firstRow);
    for (const auto& marker : MarkerButtons) {
        if (marker.Marker == TMarker::VariableStart)
            ToolBar4->addSeparator();
        QAction* action = AddButton(
            ToolBar4, QString::fromLatin1(marker.Name), QString::fromLatin1(marker.Hint),
            Glyph(QString::fromLatin1(marker.Glyph), QColor(WindowStyle::Accent)), 32, nullptr);
        connect(action, &QAction::triggered, this,
                [this, which = marker.Marker] { tbMarkerClick(which); });
    }

    ToolBar5 = MakeToolBar(QStringLiteral("ToolBar5"), secondRow_);
    for (int index = 0; index < 10; ++index) {
        if (index == 7 || index == 9)
            ToolBar5->addSeparator();
        const auto& param = ParamButtons[index];
        QAction* action = AddButton(
            ToolBar5, QString::fromLatin1(param.Name), QString::fromLatin1(param.Hint),
            Glyph(QString::fromLatin1(param.Glyph), QColor(0x21, 0x44, 0x7D)), 32, nullptr);
        connect(action, &QAction::triggered, this, [this, index] { tbParamClick(index); });
    }

    for (QToolBar* bar : {ToolBar1, ToolBar2, ToolBar3, ToolBar4})
        first->addWidget(bar);
    first->addStretch(1);
    second->addWidget(ToolBar5);
    second->addStretch(1);
    layout()->addWidget(band);
}

void TEditForm::BuildPopUp() {
    PopUp = new QMenu(this);
    PopUp->setObjectName(QStringLiteral("PopUp"));
    WindowStyle::StyleMenu(PopUp);
    auto addEntry = [](QMenu* menu, const char* name, const QString& caption,
                       const QKeySequence& keys) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) {
            // Shown beside the entry; FormKeyDown does the work while the menu is closed.
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        return action;
    };
    connect(addEntry(PopUp, "pmSelectAll", QStringLiteral("Select All"),
                     QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, this, &TEditForm::pmSelectAllClick);
    PopUp->addSeparator();
    connect(addEntry(PopUp, "pmCut", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X)),
            &QAction::triggered, this, &TEditForm::tbCutClick);
    connect(addEntry(PopUp, "pmCopy", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, &TEditForm::tbCopyClick);
    connect(addEntry(PopUp, "pmPaste", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)),
            &QAction::triggered, this, &TEditForm::tbPasteClick);
    PopUp->addSeparator();

    pmInsertWildcard = PopUp->addMenu(QStringLiteral("Insert Wildcard"));
    pmInsertWildcard->setObjectName(QStringLiteral("pmInsertWildcard"));
    pmInsertWildcard->menuAction()->setObjectName(QStringLiteral("pmInsertWildcard"));
    WindowStyle::StyleMenu(pmInsertWildcard);
    for (int number = 0; number < 6; ++number) {
        const auto& marker = MarkerButtons[number];
        if (marker.Marker == TMarker::VariableStart)
            pmInsertWildcard->addSeparator();
        QAction* entry = pmInsertWildcard->addAction(QString::fromLatin1(marker.MenuCaption));
        entry->setObjectName(QStringLiteral("pmWildcard%1").arg(number));
        entry->setData(number);
        connect(entry, &QAction::triggered, this,
                [this, which = marker.Marker] { tbMarkerClick(which); });
    }
    PopUp->addSeparator();

    pmInsertParameter = PopUp->addMenu(QStringLiteral("Insert Parameter"));
    pmInsertParameter->setObjectName(QStringLiteral("pmInsertParameter"));
    pmInsertParameter->menuAction()->setObjectName(QStringLiteral("pmInsertParameter"));
    WindowStyle::StyleMenu(pmInsertParameter);
    for (int index = 0; index < 10; ++index) {
        if (index == 7 || index == 9)
            pmInsertParameter->addSeparator();
        QAction* entry =
            pmInsertParameter->addAction(QString::fromLatin1(ParamButtons[index].MenuCaption));
        entry->setObjectName(QStringLiteral("pmParam%1").arg(index));
        entry->setData(index);
        // pmParamClick: by index, as the button of that index.
        connect(entry, &QAction::triggered, this, [this, index] { tbParamClick(index); });
    }
}

bool TEditForm::EditFieldText(QString& text, bool showWildcards, bool showParameters) {
    accepted_ = false;
    closedByButton_ = false;
    Memo->setPlainText(WithLfBreaks(text));
    ToolBar4->setVisible(showWildcards);
    ToolBar5->setVisible(showParameters);
    secondRow_->setVisible(showParameters);
    Memo->moveCursor(QTextCursor::End);
    modified_ = false;
    undoneLast_ = false;
    pmInsertWildcard->menuAction()->setEnabled(showWildcards);
    pmInsertParameter->menuAction()->setEnabled(showParameters);
    Memo->setFocus(Qt::OtherFocusReason);

    exec();

    if (accepted_)
        text = WithCrLfBreaks(MemoText(*Memo));
    Memo->clear();
    modified_ = false;
    return accepted_;
}

void TEditForm::Finish(bool accepted) {
    accepted_ = accepted;
    closedByButton_ = true;
    done(accepted ? Accepted : Rejected);
}

void TEditForm::tbAcceptClick() {
    Finish(true);
}

void TEditForm::tbCancelClick() {
    Finish(false);
}

void TEditForm::reject() {
    tbCancelClick();
}

void TEditForm::closeEvent(QCloseEvent* event) {
    if (!closedByButton_ && modified_) {
        switch (boxes_->AskYesNoCancel(this, QStringLiteral("Do you wish to apply changes?"))) {
        case TAnswer::Yes:
            accepted_ = true;
            break;
        case TAnswer::No:
            accepted_ = false;
            break;
        case TAnswer::Cancel:
            event->ignore();
            return;
        }
    }
    event->accept();
    // Not QDialog's own handling, which would reject and so undo a Yes.
    done(accepted_ ? Accepted : Rejected);
}

void TEditForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    // The first place and size are of the outer frame; later showings keep the user's.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isEmpty())
        resize(FirstOuterSize - frame);
    move(FirstPlace);
}

bool TEditForm::ReadFileOrTell(const QString& path, std::string& contents) {
    if (platform::ReadFileContents(QFile::encodeName(path).toStdString(), contents) ==
        platform::TReadFileResult::Ok)
        return true;
    boxes_->ShowError(this, QStringLiteral("Cannot read the file \"%1\".").arg(path));
    return false;
}

void TEditForm::tbOpenClick() {
    const QString path = dialogs_->OpenFileName(this, OpenDialogSetup);
    std::string contents;
    if (path.isEmpty() || !ReadFileOrTell(path, contents))
        return;
    Memo->setPlainText(WithLfBreaks(ToQString(FromUtf8(contents))));
}

void TEditForm::tbInsertClick() {
    const QString path = dialogs_->OpenFileName(this, OpenDialogSetup);
    std::string contents;
    if (path.isEmpty() || !ReadFileOrTell(path, contents))
        return;
    // Every line with its own break, appended right after the last character wherever the
    // caret is.
    QString appended;
    for (const auto& line : platform::SplitLines(contents))
        appended += ToQString(FromUtf8(line)) + QLatin1Char('\n');
    QTextCursor cursor = Memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(appended);
    Memo->setTextCursor(cursor);
}

void TEditForm::tbSaveAsClick() {
    const QString path = dialogs_->SaveFileName(this, SaveDialogSetup);
    if (path.isEmpty())
        return;
    // The text area's lines: a final line break adds no line.
    QStringList lines = MemoText(*Memo).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        bytes.push_back(ToUtf8(ToText(line)));
    if (platform::WriteUserFile(QFile::encodeName(path).toStdString(),
                                platform::JoinLinesCrLf(bytes)) != platform::TWriteFileResult::Ok)
        boxes_->ShowError(this, QStringLiteral("Cannot write the file \"%1\".").arg(path));
}

void TEditForm::tbUndoClick() {
    // One step, as the system's edit control has: a second Undo takes the first back.
    undoing_ = true;
    if (undoneLast_ && Memo->document()->isRedoAvailable()) {
        Memo->redo();
        undoneLast_ = false;
    } else if (Memo->document()->isUndoAvailable()) {
        Memo->undo();
        undoneLast_ = true;
    }
    undoing_ = false;
}

void TEditForm::tbCutClick() {
    Memo->cut();
}

void TEditForm::tbCopyClick() {
    Memo->copy();
}

void TEditForm::tbPasteClick() {
    Memo->paste();
}

void TEditForm::pmSelectAllClick() {
    Memo->selectAll();
}

void TEditForm::InsertIntoMemo(const TText& text) {
    if (text.empty())
        return;
    QTextCursor cursor = Memo->textCursor();
    cursor.insertText(ToQString(text));
    Memo->setTextCursor(cursor);
}

void TEditForm::tbMarkerClick(TMarker marker) {
    InsertIntoMemo(markerSource_().Marker(static_cast<int>(marker)));
}

void TEditForm::tbParamClick(int index) {
    InsertIntoMemo(markerSource_().ParameterKey(index));
}

void TEditForm::MemoChange() {
    modified_ = true;
    if (!undoing_)
        undoneLast_ = false;
}

bool TEditForm::FormKeyDown(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        tbCancelClick();
        return true;
    }
    const auto modifiers = event->modifiers();
    if ((modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) !=
        Qt::ControlModifier)
        return false;
    switch (key) {
    case Qt::Key_S:
        tbAcceptClick();
        return true;
    case Qt::Key_O:
        tbOpenClick();
        return true;
    case Qt::Key_I:
        tbInsertClick();
        return true;
    case Qt::Key_Z:
        tbUndoClick();
        return true;
    case Qt::Key_X:
        tbCutClick();
        return true;
    case Qt::Key_C:
        tbCopyClick();
        return true;
    case Qt::Key_V:
        tbPasteClick();
        return true;
    case Qt::Key_A:
        pmSelectAllClick();
        return true;
    default:
        break;
    }
    // The digits of the main keyboard row, whether or not the parameter tool bar is shown.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // The keypad's digits insert nothing, neither a key nor, held with Ctrl, the digit.
        if (!(modifiers & Qt::KeypadModifier))
            tbParamClick(key == Qt::Key_0 ? 9 : key - Qt::Key_1);
        return true;
    }
    return false;
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::ShortcutOverride) {
            // Claimed here so that it arrives as a key press and not as anyone's shortcut;
            // FormKeyDown then decides. Only the keys it knows are claimed.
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
        if (FormKeyDown(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TEditForm::keyPressEvent(QKeyEvent* event) {
    if (FormKeyDown(event))
        return;
    QDialog::keyPressEvent(event);
}
