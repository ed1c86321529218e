#include "accounting/BanksForm.h"

#include "accounting/BankValidation.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/RecordBinder.h"
#include "shell/DataModule.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

TBanks* Banks = nullptr;

namespace {

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TBanks::TBanks(QWidget* parent)
    : QDialog(parent), TitleImage(named(new QLabel(this), "TitleImage")),
      HeadingLabel(named(new QLabel(QStringLiteral("Banks Setup"), this), "HeadingLabel")),
      BanksGrid(named(new QTableView(this), "BanksGrid")), BankNameDBEdit(named(new QLineEdit(this), "BankNameDBEdit")),
      BankCodeDBEdit(named(new QLineEdit(this), "BankCodeDBEdit")),
      SearchFieldComboBox(named(new QComboBox(this), "SearchFieldComboBox")),
      SearchEdit(named(new QLineEdit(this), "SearchEdit")),
      EditBtn(named(new QPushButton(QStringLiteral("Edit"), this), "EditBtn")),
      AddBtn(named(new QPushButton(QStringLiteral("Add"), this), "AddBtn")),
      DeleteBtn(named(new QPushButton(QStringLiteral("Delete"), this), "DeleteBtn")),
      SaveBtn(named(new QPushButton(QStringLiteral("Save"), this), "SaveBtn")),
      CancelBtn(named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn")),
      CloseBtn(named(new QPushButton(QStringLiteral("&Close"), this), "CloseBtn")), m_binder(new RecordBinder(this))
{
    setObjectName(QStringLiteral("Banks"));
    setWindowTitle(QStringLiteral("Banks"));
    QFont headingFont = HeadingLabel->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    headingFont.setBold(true);
    HeadingLabel->setFont(headingFont);
    TitleImage->setPixmap(DM->ImageList32X32.pixmap(23));
    const std::pair<QPushButton*, int> glyphs[] = {{EditBtn, 0}, {AddBtn, 1}, {DeleteBtn, 2}, {SaveBtn, 3}, {CancelBtn, 4}, {CloseBtn, 4}};
    for (const auto& [button, glyph] : glyphs)
        button->setIcon(DM->ImageList16X16.icon(glyph));

    // Codes are typed as capitals, and a code is three letters.
    BankCodeDBEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,3}")), this));
    connect(BankCodeDBEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int cursor = BankCodeDBEdit->cursorPosition();
            BankCodeDBEdit->setText(text.toUpper());
            BankCodeDBEdit->setCursorPosition(cursor);
        }
    });
    BanksGrid->verticalHeader()->hide();

    m_binder->setGrid(BanksGrid);
    m_binder->bind(BankNameDBEdit, QStringLiteral("bank"));
    m_binder->bind(BankCodeDBEdit, QStringLiteral("code"));
    m_binder->setFocusField(BankNameDBEdit);
    m_binder->setBrowseControls({EditBtn, AddBtn, DeleteBtn});
    m_binder->setEditControls({SaveBtn, CancelBtn});
    m_binder->setSearch(SearchFieldComboBox, SearchEdit,
                        {{QStringLiteral("Bank"), QStringLiteral("bank")}, {QStringLiteral("Code"), QStringLiteral("code")}});
    m_binder->setSaveHeading(QString::fromLatin1(BankValidation::SaveHeading));
    m_binder->setValidator([this] { return validate(); });

    connect(EditBtn, &QPushButton::clicked, this, &TBanks::EditBtnClick);
    connect(AddBtn, &QPushButton::clicked, this, &TBanks::AddBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TBanks::DeleteBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TBanks::SaveBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TBanks::CancelBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TBanks::CloseBtnClick);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search field"), this));
    search->addWidget(SearchFieldComboBox);
    search->addWidget(new QLabel(QStringLiteral("Search"), this));
    search->addWidget(SearchEdit, 1);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Bank Name"), BankNameDBEdit);
    fields->addRow(QStringLiteral("Code"), BankCodeDBEdit);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {EditBtn, AddBtn, DeleteBtn, SaveBtn, CancelBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(CloseBtn);

    auto* heading = new QHBoxLayout;
    heading->addWidget(TitleImage);
    heading->addWidget(HeadingLabel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(search);
    layout->addWidget(BanksGrid, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(520, 480);
}

void TBanks::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TBanks::FormShow()
{
    SearchFieldComboBox->setCurrentIndex(0);
    m_binder->open(DM->BanksQuery);
    BanksGrid->hideColumn(DM->BanksQuery->fieldIndex(QStringLiteral("bankID")));
    DM->BanksQuery->setHeaderData(DM->BanksQuery->fieldIndex(QStringLiteral("bank")), Qt::Horizontal, QStringLiteral("Bank"));
    DM->BanksQuery->setHeaderData(DM->BanksQuery->fieldIndex(QStringLiteral("code")), Qt::Horizontal, QStringLiteral("Code"));
    BanksGrid->horizontalHeader()->setSectionResizeMode(DM->BanksQuery->fieldIndex(QStringLiteral("bank")), QHeaderView::Stretch);
}

QStringList TBanks::validate() const
{
    return BankValidation::saveLines(DM->db(), m_binder->text(QStringLiteral("bank")), m_binder->text(QStringLiteral("code")),
                                     m_binder->state() == RecordBinder::State::Edit ? m_binder->storedValue(QStringLiteral("bankID"))
                                                                                     : QVariant());
}

void TBanks::EditBtnClick()
{
    m_binder->edit();
}

void TBanks::AddBtnClick()
{
    m_binder->add();
}

void TBanks::SaveBtnClick()
{
    m_binder->save();
}

void TBanks::CancelBtnClick()
{
    m_binder->cancel();
}

void TBanks::DeleteBtnClick()
{
    if (m_binder->currentRow() < 0)
        return;
    // The trust account's bank fills the header of every bank file; it cannot go.
    if (BankValidation::isTrustBank(DM->db(), m_binder->text(QStringLiteral("code")))) {
        Dialogs::warning(QString::fromLatin1(BankValidation::TrustBankRefusal));
        return;
    }
    if (Dialogs::question(BankValidation::deleteQuestion(m_binder->text(QStringLiteral("bank")))))
        m_binder->deleteCurrent();
}

void TBanks::CloseBtnClick()
{
    close();
}

void TBanks::reject()
{
    if (!m_binder->canClose())
        return;
    m_binder->close();
    QDialog::reject();
}
