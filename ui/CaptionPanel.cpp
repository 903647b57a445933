#include "ui/CaptionPanel.h"

#include "ui/InputHistory.h"
#include "ui/WindowStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

constexpr QRgb CaptionBar = WindowStyle::Highlight;
constexpr const char* WatchedField = "morwickPanelField";

QFont CaptionFont() {
    QFont font(QStringLiteral("Arial Narrow"), 11, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont FieldFont() {
    QFont font(QStringLiteral("Lucida Console"), 9);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// A cross, as on a title bar.
QIcon CloseIcon() {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.8));
    painter.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
    painter.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
    return QIcon(pixmap);
}

// A sheet with lines of text: the field editor.
QIcon EditorIcon() {
    QPixmap pixmap(13, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(WindowStyle::Accent));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 0, 10, 13);
    painter.setPen(Qt::black);
    for (int y = 3; y <= 10; y += 2)
        painter.drawLine(3, y, 9, y);
    return QIcon(pixmap);
}

// A wider substitute of the window's font may not fit the pixels the panel gives a caption: the
// caption's font then shrinks until it does, rather than losing its last letters.
void FitToWidth(QWidget* control) {
    QFont font = control->font();
    while (control->sizeHint().width() > control->width() && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        control->setFont(font);
    }
}

} // namespace

void PaintChosen(QWidget* button, bool chosen, QRgb otherText) {
    QPalette palette = button->palette();
    const QPalette standard = button->style()->standardPalette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Button,
                         chosen ? QColor(WindowStyle::Highlight)
                                : standard.color(group, QPalette::Button));
        if (group != QPalette::Disabled)
            palette.setColor(group, QPalette::ButtonText,
                             chosen ? QColor(Qt::black) : QColor(otherText));
    }
    button->setPalette(palette);
}

TCaptionPanel::TCaptionPanel(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setFont(WindowStyle::WindowFont());
    setFixedWidth(PanelWidth);
    setMinimumHeight(320);

    caption_ = new QLabel(caption, this);
    caption_->setObjectName(name + QStringLiteral("Caption"));
    caption_->setGeometry(0, 0, PanelWidth, CaptionHeight);
    caption_->setFont(CaptionFont());
    caption_->setAutoFillBackground(true);
    caption_->setContentsMargins(5, 0, 0, 0);
    QPalette bar = caption_->palette();
    bar.setColor(QPalette::Window, QColor(CaptionBar));
    bar.setColor(QPalette::WindowText, Qt::black);
    caption_->setPalette(bar);

    closeButton_ = new QToolButton(caption_);
    closeButton_->setObjectName(name + QStringLiteral("Close"));
    closeButton_->setIcon(CloseIcon());
    closeButton_->setAutoRaise(true);
    closeButton_->setFocusPolicy(Qt::NoFocus);
    closeButton_->setGeometry(PanelWidth - CaptionHeight, 1, CaptionHeight - 2, CaptionHeight - 2);
    connect(closeButton_, &QToolButton::clicked, this, &TCaptionPanel::closeClicked);
}

bool TCaptionPanel::WildcardsAllowed(const QWidget*) const {
    return false;
}

bool TCaptionPanel::ParametersAllowed(const QWidget*) const {
    return false;
}

void TCaptionPanel::StartEditorClick(QComboBox* field) {
    if (fieldEditor_) {
        QString text = field->currentText();
        if (fieldEditor_(text, WildcardsAllowed(field), ParametersAllowed(field)))
            field->setEditText(text);
    }
    field->setFocus(Qt::OtherFocusReason);
}

QLabel* TCaptionPanel::AddLabel(QWidget* parent, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width > 0 ? width : parent->width() - x, 16);
    FitToWidth(label);
    return label;
}

QCheckBox* TCaptionPanel::AddTickBox(QWidget* parent, const QString& name, const QString& caption,
                                     const QString& hint, int x, int y, int width) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->setGeometry(x, y, width > 0 ? width : parent->width() - x, 17);
    FitToWidth(box);
    return box;
}

QPushButton* TCaptionPanel::AddLargeButton(const QString& name, const QString& caption,
                                           const QString& hint, int y) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setGeometry(10, y, 160, 25);
    // The focus stays where it was, in the field the user was typing in.
    button->setFocusPolicy(Qt::NoFocus);
    WindowStyle::StyleLargeButton(button);
    return button;
}

QComboBox* TCaptionPanel::AddHistoryField(QWidget* parent, const QString& name, const QString& hint,
                                          int x, int y, int width) {
    auto* field = new QComboBox(parent);
    field->setObjectName(name);
    SetUpHistoryField(field);
    field->setToolTip(hint);
    field->lineEdit()->setToolTip(hint);
    field->setFont(FieldFont());
    field->setGeometry(x, y, width, 20);
    WatchFocus(field);
    return field;
}

QToolButton* TCaptionPanel::AddEditorButton(QWidget* parent, const QString& name,
                                            QComboBox* field) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(QStringLiteral("Activate text editor for this field"));
    button->setIcon(EditorIcon());
    button->setFocusPolicy(Qt::NoFocus);
    const QRect at = field->geometry();
    button->setGeometry(at.right() + 1, at.top(), 19, 20);
    connect(button, &QToolButton::clicked, this, [this, field] { StartEditorClick(field); });
    return button;
}

QSpinBox* TCaptionPanel::AddNumberField(const QString& name, const QString& hint, int x, int y) {
    auto* field = new QSpinBox(this);
    field->setObjectName(name);
    field->setRange(0, 100);
    field->setValue(0);
    // Typed values beyond the range become the nearer bound.
    field->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    field->setToolTip(hint);
    field->setGeometry(x, y, 80, 20);
    WatchFocus(field);
    return field;
}

void TCaptionPanel::WatchFocus(QWidget* field) {
    WindowStyle::SetFieldColour(field, QColor(WindowStyle::Field));
    field->setProperty(WatchedField, true);
    field->installEventFilter(this);
}

bool TCaptionPanel::eventFilter(QObject* watched, QEvent* event) {
    // Subclasses watch other controls too; only the fields change colour.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        watched->property(WatchedField).toBool()) {
        auto* field = static_cast<QWidget*>(watched);
        const bool gained = event->type() == QEvent::FocusIn;
        WindowStyle::SetFieldColour(field,
                                    QColor(gained ? WindowStyle::Highlight : WindowStyle::Field));
        emit fieldFocusChanged(field, gained);
    }
    return QWidget::eventFilter(watched, event);
}
