#include "ui/CaptionPanel.h"

#include "ui/InputHistory.h"
#include "ui/NumberField.h"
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

namespace morwick::ui {

namespace {

constexpr QRgb CaptionBar = style::Highlight;
constexpr const char* WatchedField = "morwickPanelField";

QFont captionFont() {
    QFont font(QStringLiteral("Arial Narrow"), 11, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont fieldFont() {
    QFont font(QStringLiteral("Lucida Console"), 9);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// A cross, as on a title bar.
QIcon closeIcon() {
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
QIcon editorIcon() {
    QPixmap pixmap(13, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(style::Accent));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 0, 10, 13);
    painter.setPen(Qt::black);
    for (int y = 3; y <= 10; y += 2)
        painter.drawLine(3, y, 9, y);
    return QIcon(pixmap);
}

// A wider substitute of the window's font may not fit the pixels the panel gives a caption: the
// caption's font then shrinks until it does, rather than losing its last letters.
void fitToWidth(QWidget* control) {
    QFont font = control->font();
    while (control->sizeHint().width() > control->width() && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        control->setFont(font);
    }
}

} // namespace

void paintChosen(QWidget* button, bool chosen, QRgb otherText) {
    QPalette palette = button->palette();
    const QPalette standard = button->style()->standardPalette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Button,
                         chosen ? QColor(style::Highlight)
                                : standard.color(group, QPalette::Button));
        if (group != QPalette::Disabled)
            palette.setColor(group, QPalette::ButtonText,
                             chosen ? QColor(Qt::black) : QColor(otherText));
    }
    button->setPalette(palette);
}

CaptionPanel::CaptionPanel(const QString& name, const QString& captionText, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setFont(style::windowFont());
    setFixedWidth(panelWidth);
    setMinimumHeight(320);

    m_caption = new QLabel(captionText, this);
    m_caption->setObjectName(name + QStringLiteral("Caption"));
    m_caption->setGeometry(0, 0, panelWidth, captionHeight);
    m_caption->setFont(captionFont());
    m_caption->setAutoFillBackground(true);
    m_caption->setContentsMargins(5, 0, 0, 0);
    QPalette bar = m_caption->palette();
    bar.setColor(QPalette::Window, QColor(CaptionBar));
    bar.setColor(QPalette::WindowText, Qt::black);
    m_caption->setPalette(bar);

    m_closeButton = new QToolButton(m_caption);
    m_closeButton->setObjectName(name + QStringLiteral("Close"));
    m_closeButton->setIcon(closeIcon());
    m_closeButton->setAutoRaise(true);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setGeometry(panelWidth - captionHeight, 1, captionHeight - 2, captionHeight - 2);
    connect(m_closeButton, &QToolButton::clicked, this, &CaptionPanel::closeClicked);
}

bool CaptionPanel::wildcardsAllowed(const QWidget*) const {
    return false;
}

bool CaptionPanel::parametersAllowed(const QWidget*) const {
    return false;
}

void CaptionPanel::onEditorButtonClicked(QComboBox* field) {
    if (m_fieldEditor) {
        QString text = field->currentText();
        if (m_fieldEditor(text, wildcardsAllowed(field), parametersAllowed(field)))
            field->setEditText(text);
    }
    field->setFocus(Qt::OtherFocusReason);
}

QLabel* CaptionPanel::addLabel(QWidget* parent, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width > 0 ? width : parent->width() - x, 16);
    fitToWidth(label);
    return label;
}

QCheckBox* CaptionPanel::addTickBox(QWidget* parent, const QString& name, const QString& caption,
                                    const QString& hint, int x, int y, int width) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->setGeometry(x, y, width > 0 ? width : parent->width() - x, 17);
    fitToWidth(box);
    return box;
}

QPushButton* CaptionPanel::addLargeButton(const QString& name, const QString& caption,
                                          const QString& hint, int y) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setGeometry(10, y, 160, 25);
    // The focus stays where it was, in the field the user was typing in.
    button->setFocusPolicy(Qt::NoFocus);
    style::styleLargeButton(button);
    return button;
}

QComboBox* CaptionPanel::addHistoryField(QWidget* parent, const QString& name, const QString& hint,
                                         int x, int y, int width) {
    auto* field = new QComboBox(parent);
    field->setObjectName(name);
    setUpHistoryField(field);
    field->setToolTip(hint);
    field->lineEdit()->setToolTip(hint);
    field->setFont(fieldFont());
    field->setGeometry(x, y, width, 20);
    watchFocus(field);
    return field;
}

QToolButton* CaptionPanel::addEditorButton(QWidget* parent, const QString& name, QComboBox* field) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(QStringLiteral("Activate text editor for this field"));
    button->setIcon(editorIcon());
    button->setFocusPolicy(Qt::NoFocus);
    const QRect at = field->geometry();
    button->setGeometry(at.right() + 1, at.top(), 19, 20);
    connect(button, &QToolButton::clicked, this, [this, field] { onEditorButtonClicked(field); });
    return button;
}

QSpinBox* CaptionPanel::addNumberField(const QString& name, const QString& hint, int x, int y) {
    auto* field = new NumberField(this);
    field->setObjectName(name);
    field->setRange(0, 100);
    field->setValue(0);
    // Typed values beyond the range become the nearer bound.
    field->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    field->setToolTip(hint);
    field->setGeometry(x, y, 80, 20);
    watchFocus(field);
    return field;
}

void CaptionPanel::watchFocus(QWidget* field) {
    style::setFieldColour(field, QColor(style::field));
    field->setProperty(WatchedField, true);
    field->installEventFilter(this);
}

bool CaptionPanel::eventFilter(QObject* watched, QEvent* event) {
    // Subclasses watch other controls too; only the fields change colour.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        watched->property(WatchedField).toBool()) {
        auto* field = static_cast<QWidget*>(watched);
        const bool gained = event->type() == QEvent::FocusIn;
        style::setFieldColour(field, QColor(gained ? style::Highlight : style::field));
        emit fieldFocusChanged(field, gained);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace morwick::ui
