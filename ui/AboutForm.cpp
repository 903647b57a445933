#include "ui/AboutForm.h"

#include "Version.h"
#include "ui/MainActions.h"
#include "ui/WindowStyle.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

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

QString VersionLine(const QString& version) {
    return version.isEmpty() ? QString() : QStringLiteral("Version: ") + version;
}

QString TAboutForm::GetVersionText() {
    return VersionLine(QStringLiteral(MORWICK_VERSION));
}

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About..."));
    WindowStyle::InstallFontSubstitutes();
    setFont(WindowStyle::WindowFont());
    setFixedSize(470, 190);
    setModal(true);

    Logo = new QLabel(this);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setGeometry(10, 10, 140, 140);
    Logo->setPixmap(QIcon(IconPath("logo")).pixmap(QSize(140, 140)));

    InfoLabel = new QLabel(this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setGeometry(160, 10, 300, 140);
    InfoLabel->setTextFormat(Qt::RichText);
    InfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    InfoLabel->setText(QString::fromLatin1(InfoText));

    VersionLab = new QLabel(this);
    VersionLab->setObjectName(QStringLiteral("VersionLab"));
    VersionLab->setGeometry(10, 165, 375, 17);
    QFont versionFont(QStringLiteral("Lucida Console"), 10);
    versionFont.setStyleHint(QFont::TypeWriter);
    VersionLab->setFont(versionFont);

    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(395, 158, 70, 25);
    OkBtn->setFont(WindowStyle::LargeButtonFont());
    QPalette okPalette = OkBtn->palette();
    okPalette.setColor(QPalette::ButtonText, QColor(0x21, 0x44, 0x7D));
    OkBtn->setPalette(okPalette);
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);

    // Where it first appears; later showings keep wherever the user put it.
    move(440, 292);
}

void TAboutForm::ShowAbout() {
    VersionLab->setText(GetVersionText());
    exec();
    hide();
}
