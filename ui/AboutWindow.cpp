#include "ui/AboutWindow.h"

#include "Version.h"
#include "ui/MainActions.h"
#include "ui/WindowStyle.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace morwick::ui {

namespace {

const char* const InfoText =
    "<span style=\"font-family:'Lucida Console'; font-size:10pt; font-weight:bold;\">"
    "Zelbo's</span>"
    "<span style=\"font-family:'Arial Black'; font-size:20pt; font-weight:900; color:#573878;\">"
    " Morwick</span><br>"
    "- Renames many files at once<br>"
    "- Edits only names, only extensions or both<br>"
    "- Powerful search and replace engine<br>"
    "- Automated insert, delete and change of case<br>"
    "- Builds file names from ID3 tags<br>"
    "- Free of charge";

} // namespace

QString versionLine(const QString& versionText) {
    return versionText.isEmpty() ? QString() : QStringLiteral("Version: ") + versionText;
}

QString AboutWindow::getVersionText() {
    return versionLine(QStringLiteral(MORWICK_FOUR_PART_VERSION));
}

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About..."));
    style::installFontSubstitutes();
    setFont(style::windowFont());
    setFixedSize(470, 190);
    setModal(true);

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("Logo"));
    m_logo->setGeometry(10, 10, 140, 140);
    m_logo->setPixmap(QIcon(iconPath("logo")).pixmap(QSize(140, 140)));

    m_infoLabel = new QLabel(this);
    m_infoLabel->setObjectName(QStringLiteral("InfoLabel"));
    m_infoLabel->setGeometry(160, 10, 300, 140);
    m_infoLabel->setTextFormat(Qt::RichText);
    m_infoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_infoLabel->setText(QString::fromLatin1(InfoText));

    m_versionLab = new QLabel(this);
    m_versionLab->setObjectName(QStringLiteral("VersionLab"));
    m_versionLab->setGeometry(10, 165, 375, 17);
    QFont versionFont(QStringLiteral("Lucida Console"), 10);
    versionFont.setStyleHint(QFont::TypeWriter);
    m_versionLab->setFont(versionFont);

    m_okBtn = new QPushButton(QStringLiteral("OK"), this);
    m_okBtn->setObjectName(QStringLiteral("OkBtn"));
    m_okBtn->setGeometry(395, 158, 70, 25);
    m_okBtn->setFont(style::largeButtonFont());
    QPalette okPalette = m_okBtn->palette();
    okPalette.setColor(QPalette::ButtonText, QColor(0x21, 0x44, 0x7D));
    m_okBtn->setPalette(okPalette);
    m_okBtn->setDefault(true);
    connect(m_okBtn, &QPushButton::clicked, this, &QDialog::accept);

    // Where it first appears; later showings keep wherever the user put it.
    move(440, 292);
}

void AboutWindow::showAbout() {
    m_versionLab->setText(getVersionText());
    exec();
    hide();
}

} // namespace morwick::ui
