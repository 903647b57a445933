#include "ui/MainForm.h"

#include "Version.h"

#include <QLabel>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Zelbo's Morwick"));
    auto* label = new QLabel(QStringLiteral("Zelbo's Morwick %1").arg(QStringLiteral(MORWICK_VERSION)), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(800, 600);
}
