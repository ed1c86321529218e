/*
 * Builds the fixed-size About dialog: a picture on the left and, on the right, the product version
 * and operating system as rich text above an OK button that accepts the dialog.
 */
#include "shell/AboutForm.h"

#include "shell/DataModule.h"
#include "shell/ExeInfo.h"
#include "shell/PictureFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Starts null; nothing in this file assigns it.
TAbout* About = nullptr;

namespace {

QString aboutText(const QString& version, const QString& operatingSystem)
{
    // The label renders rich text, so the operating-system string is escaped to keep any markup
    // characters in it from being read as HTML.
    return QStringLiteral("<b>version ") + version + QStringLiteral("</b><br><br>")
        + QStringLiteral("Trust accounting for residential property managers.")
        + QStringLiteral("<br>Operating System: ") + operatingSystem.toHtmlEscaped();
}

} // namespace

TAbout::TAbout(QWidget* parent)
    : QDialog(parent), Image1(new QLabel(this)), AboutLabel(new QLabel(this)), OKBtn(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Quorvalen"));

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(300, 290);
    AboutLabel->setObjectName(QStringLiteral("AboutLabel"));
    AboutLabel->setTextFormat(Qt::RichText);
    AboutLabel->setWordWrap(true);
    AboutLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AboutLabel->setText(aboutText(ExeInfo::productVersion(), ExeInfo::operatingSystem()));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TAbout::OKBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    auto* side = new QVBoxLayout;
    side->setContentsMargins(16, 18, 16, 14);
    side->addWidget(AboutLabel, 1);
    side->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1);
    layout->addLayout(side, 1);
    // The picture fills the full 290-pixel height with no margins, leaving 560 - 300 = 260 pixels
    // of width for the text column.
    setFixedSize(560, 290);

    // AppDir is joined without a separator, so it must end in one for this path to resolve.
    PictureFile::loadInto(Image1, DM->AppDir + QStringLiteral("resources/splash.jpg"));
}

void TAbout::OKBtnClick()
{
    accept();
}
