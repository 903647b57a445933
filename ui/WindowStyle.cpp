#include "ui/WindowStyle.h"

#include <QMenu>
#include <QPalette>
#include <QWidget>

namespace morwick::ui {

namespace style {
namespace {

QFont makeFont(const QString& family, int points, QFont::StyleHint hint, bool bold = false) {
    QFont font(family, points, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(hint);
    return font;
}

void setForAllGroups(QPalette& palette, QPalette::ColorRole role, QColor colour) {
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, role, colour);
    }
}

} // namespace

void installFontSubstitutes() {
    // Metric-compatible free families first, then the fonts every Debian desktop has.
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(
            QStringLiteral("Arial Narrow"),
            {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
        QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                                   {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                    QStringLiteral("DejaVu Sans")});
        for (const auto* mono : {"Courier New", "Lucida Console"}) {
            QFont::insertSubstitutions(QString::fromLatin1(mono),
                                       {QStringLiteral("Liberation Mono"),
                                        QStringLiteral("Cousine"),
                                        QStringLiteral("DejaVu Sans Mono")});
        }
        return true;
    }();
    (void)installed;
}

QFont windowFont() {
    return makeFont(QStringLiteral("MS Sans Serif"), 8, QFont::SansSerif);
}

QFont menuFont() {
    return makeFont(QStringLiteral("Tahoma"), 8, QFont::SansSerif);
}

QFont largeButtonFont() {
    return makeFont(QStringLiteral("Arial Narrow"), 12, QFont::SansSerif, true);
}

QFont editorFont() {
    return makeFont(QStringLiteral("Courier New"), 10, QFont::TypeWriter, true);
}

QFont statusFont() {
    return makeFont(QStringLiteral("Lucida Console"), 8, QFont::TypeWriter);
}

void applyWindowPalette(QWidget* window) {
    QPalette palette = window->palette();
    setForAllGroups(palette, QPalette::Highlight, QColor(Highlight));
    setForAllGroups(palette, QPalette::HighlightedText, Qt::black);
    window->setPalette(palette);
}

void styleMenu(QMenu* menu) {
    menu->setFont(menuFont());
    QPalette palette = menu->palette();
    setForAllGroups(palette, QPalette::Highlight, QColor(Highlight));
    setForAllGroups(palette, QPalette::HighlightedText, Qt::black);
    menu->setPalette(palette);
}

void styleLargeButton(QWidget* button) {
    button->setFont(largeButtonFont());
    QPalette palette = button->palette();
    setForAllGroups(palette, QPalette::ButtonText, QColor(Accent));
    button->setPalette(palette);
}

void setFieldColour(QWidget* field, QColor base) {
    QPalette palette = field->palette();
    setForAllGroups(palette, QPalette::Base, base);
    // Selected text on the accent, which stands out from the field on the focus and off it; the
    // text stays dark on the light field whatever the desktop's colours.
    setForAllGroups(palette, QPalette::Text, Qt::black);
    setForAllGroups(palette, QPalette::Highlight, QColor(Accent));
    setForAllGroups(palette, QPalette::HighlightedText, Qt::white);
    field->setPalette(palette);
}

} // namespace style

} // namespace morwick::ui
