#pragma once

#include "platform/db/Database.h"
#include "platform/mail/Mailer.h"
#include "platform/money/Money.h"
#include "shell/ImageList.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QSqlQueryModel;
class QSqlTableModel;
class HelpWindow;
class SecretStore;

// The data module: the one object through which every window reaches the database, the INI
// settings and help. Created first at start-up and destroyed last (global instance DM).
class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    // --- Members (all start empty, zero or false) ---
    QString HelpFile;
    QString AgencyNames;
    QString AgencyCompany;
    QString AgencySite;
    QString AgencyStreet, AgencySuburb, AgencyCity, AgencyState, AgencyPostcode;
    QString AgencyACN, AgencyABN;
    std::array<QString, 7> ExpenseTitles;
    QString SMTPHost, MailFrom, Salutation, SMTPUsername, SMTPPassword;
    int SMTPPort = 0;
    bool SMTPAuth = false;
    bool EmailSent = false;
    QString EmailStatus;
    Money GrossAmount, NetAmount, TaxAmount;
    QDateTime EOMStart, EOMEnd;
    QDateTime ReportFromDate, ReportToDate;
    Money OpeningEOMBalance;
    QDateTime OpeningEOMDate;
    Money OpeningEOMBalanceByEOM;
    QDateTime OpeningEOMDateByEOM;
    QString AppDir;
    QString DatabasePath;
    QString PrivateDirPath;
    int Interval = 0;
    bool ShowToolbar = false;
    bool ShowStatusbar = false;
    bool ReceiptCopy = false;
    QVariant SearchBookmark;
    QDateTime LastCheck;

    // --- Components ---
    Database QuorvalenDatabase;
    const ImageList ImageList32X32 = ImageList::large();
    const ImageList ImageList16X16 = ImageList::small();

    // Long-lived queries. Live ones edit their table in place; the others hold whatever SQL
    // their user sets before opening them. They exist from construction and are bound to the
    // connection once the database is open.
    QSqlTableModel* OwnerQuery = nullptr;
    QSqlQueryModel* CountryQuery = nullptr;
    QSqlTableModel* PropertyQuery = nullptr;
    QSqlTableModel* ExpenseCategoryQuery = nullptr;
    QSqlTableModel* RentQuery = nullptr;
    QSqlTableModel* TaskQuery = nullptr;
    QSqlTableModel* LeaseQuery = nullptr;
    QSqlTableModel* PostcodeQuery = nullptr;
    QSqlTableModel* OptionsQuery = nullptr;
    QSqlQueryModel* ReportQuery = nullptr;
    QSqlTableModel* TransactionQuery = nullptr;
    QSqlTableModel* BanksQuery = nullptr;
    QSqlQueryModel* MailMergeQuery = nullptr;
    QSqlTableModel* ImportTransQuery = nullptr;
    QSqlTableModel* UsersQuery = nullptr;
    QSqlQueryModel* ReportTwoQuery = nullptr;

    // --- Operations ---
    void DataModuleCreate();
    void DataModuleDestroy();

    // The INI file in AppDir; tests point it elsewhere through AppDir.
    QString IniPath() const;
    void GetOptions();
    void SetOptions();
    void GetEmailOptions();
    void SetEmailOptions();

    // Connects QuorvalenDatabase to DatabasePath (raises DbError) and binds the long-lived queries.
    void ConnectDatabase();
    void DisconnectDatabase();

    bool AutoBackup(const QString& name);
    // Why the last AutoBackup returned false (empty after a success).
    QString LastBackupError;

    void DeleteMemoryTable(const QString& name);

    // Opens the help page of a context number; always handled.
    bool ApplicationEvents1Help(int context);
    HelpWindow* helpWindow() const;

    // The options row's column as text (empty for an empty column). Raises DbError for a
    // name that is no column of options.
    QString GetOptionsField(const QString& column);

    // --- Shared accounting operations (DataModuleAccounting.cpp) ---
    // The receipt number is read and advanced inside the caller's transaction, so a rollback
    // gives it back. GetNextReceiptNo is empty when there is no options row.
    QString GetNextReceiptNo();
    // Raises DbError when the number could not be advanced: the caller rolls back, so no
    // number is ever used twice.
    void SetNextReceiptNo();
    // Whether any trans row (voided and closed ones too) carries the receipt number.
    bool ReceiptNoExists(const QString& ref);
    // Splits an amount at the options row's GST rate into GrossAmount, NetAmount and TaxAmount,
    // truncating at the fourth decimal; without GST all of it is net. Always true.
    bool WorkOutTax(bool withGST, Money amount);
    // The GST rate in percent (10 % is Money 10).
    Money GetGSTPercentage();
    // The owner's commission (kind 1), management fee (2) or user-defined fee (3, a percentage
    // when userdefined_type is "%", otherwise the fixed sum) on the amount. Any other kind, a
    // missing owner or an empty rate gives 0.
    Money GetCommission(qint64 ownerID, int kind, Money amount);
    // Whether GST is charged on a fee: column is "commGST", "manGST" or "userGST" (any other
    // raises DbError).
    bool GetCommGST(const QString& column);
    // Whether expenses of the category letter include GST; false for an unknown letter.
    bool ExpenseCatGST(const QString& category);
    // Loads the open period into EOMStart and EOMEnd.
    void GetCurrentEOMDates();
    bool HasRentToPay(qint64 leaseID);
    // Whether the property had income (R, D, PD or O, voided rows included) within
    // EOMStart to EOMEnd; the caller loads the period first.
    bool OKToChargePostHanding(const QString& propertyID);

    // --- Register lookups (DataModuleLookups.cpp) ---
    // Street, then ", " and each of suburb, city, state, postcode and country that is not blank.
    QString GetPropertyAddress(const QString& propertyID);
    // Name, street, suburb, city and "state postcode" lines, each ended by "\n", blank ones left out.
    QString GetOwnerAddressDetails(qint64 ownerID);
    // "first last", or empty when the owner has no first name.
    QString GetOwnerName(qint64 ownerID);
    // How many properties have the code, whatever its case.
    int PropertyExists(const QString& code);
    // Whether the property has an active or a future lease.
    bool HasLiveLeases(const QString& propertyID);
    int GetOwnerPropertyCount(qint64 ownerID);
    int GetRentRollCount(qint64 ownerID);
    int TasklinksPaid(qint64 taskID);
    bool TasklinksAllPaid(qint64 taskID);
    static int DaysInMonth(int year, int month);
    // Loads ExpenseTitles with the first seven titles in category order; the rest stay empty.
    void GetExpenseTitle();
    // A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    static QString GetGUID();

    // --- Fixed-width bank-file lines (DataModuleBankFile.cpp) ---
    // s padded on the left (right-aligned) or on the right to width characters; never cut.
    static QString StrPadLeft(const QString& s, int width, QChar pad);
    static QString StrPadRight(const QString& s, int width, QChar pad);
    // The work file of the bank-file writers, holding bank details: readable by its owner only.
    QString BankFilePath() const;
    // Appends the bytes unchanged (the caller ends each record with CR LF). Raises DbError when
    // the file cannot be created or written.
    void WriteBankLine(const QByteArray& line);

    // --- Owner balances (DataModuleBalances.cpp) ---
    // Sums of OwnerBalanceRule over an owner's rows, voided rows left out, or balances stored by
    // locked month ends. A missing owner or month gives 0. Engine failures raise DbError.
    // The owner's balance at the last locked month end.
    Money OpeningOwnerBalance(qint64 ownerID);
    // The owner's balance at the last locked month end before eomID.
    Money GetParticularOwnerBalance(qint64 ownerID, qint64 eomID);
    // The opening balance plus the open rows dated within EOMStart..EOMEnd (load them first).
    Money GetCurrentOwnerBalance(qint64 ownerID);
    // Over the rows of every locked month: on one property, and on all of them.
    Money GetOwnerPropertyBalance(qint64 ownerID, const QString& propertyID);
    Money GetOwnerBalance(qint64 ownerID);
    // The trust account's balance and end date of the last locked month end, or of the last one
    // before eomID, into OpeningEOMBalance/Date and OpeningEOMBalanceByEOM/DateByEOM: 0 and now
    // when there is none.
    void GetOpeningEOMBalance();
    void GetOpeningEOMBalanceByEOM(qint64 eomID);
    // Rows of the owner, voided and "A" rows included: open ones within EOMStart..EOMEnd, and
    // those of the locked month ends fromEomID..toEomID.
    int GetOwnerCurrentPeriodTransCount(qint64 ownerID);
    int GetOwnerTransCountByeomID(qint64 ownerID, qint64 fromEomID, qint64 toEomID);
    // The owner's rates as the owner statement prints them: "%" + commission, "%" + management
    // fee, and the user-defined fee's type ("%" or "$") + the fee. An empty rate is an empty
    // text. The caller hands them to the report host (ownerComm, ownerManagementFee, ownerUserDefined).
    struct OwnerCommissionFigures {
        QString comm;
        QString managementFee;
        QString userDefined;
    };
    OwnerCommissionFigures GetOwnerCommissionFigures(qint64 ownerID);

    // Where the SMTP password is kept; the data module owns it.
    void setSecretStore(std::unique_ptr<SecretStore> store);
    SecretStore& secretStore() { return *m_secretStore; }
    static constexpr const char* SmtpPasswordKey = "smtp-password";

    // --- Workstation sign-in rows and the month-end flag (DataModuleSessions.cpp) ---
    // The workstation's one user row says signed in (true) or out, with the current time.
    void LogSession(bool signedIn, const QString& machineID);
    // How many other workstations are signed in; the workstation's own row never counts.
    int NumberOfSessions(const QString& machineID);
    bool GetEOMFlag();
    // Sets or clears options.isendof in one statement. False when the flag already had that
    // value: when setting it, that means another workstation's month end holds it.
    bool SetEOMFlag(bool flag);
    bool IsFirstTime();

    // A short-lived query on the database: QSqlDatabase handle for platform/db/Query.
    QSqlDatabase& db() { return QuorvalenDatabase.connection(); }

    // --- E-mail of reports (DataModuleEmail.cpp) ---
    // Sends the report the caller has just prepared as a PDF attachment; never raises. The outcome
    // is in EmailSent and EmailStatus. `to` holds one address or several separated by commas;
    // pdfFileName is a bare file name, written in AppDir + "temp" and removed afterwards.
    void EmailReport(const QString& to, const QString& subject, const QString& body, const QString& pdfFileName);
    // Writes the prepared report as a PDF to the given path (an existing, empty, owner-only file,
    // to be overwritten in place); raises a std::exception on failure. The report host installs it.
    using ReportPdfExport = std::function<void(const QString& pdfPath)>;
    void setReportPdfExport(ReportPdfExport exportPdf) { m_reportPdfExport = std::move(exportPdf); }
    // The SMTP client; a libcurl one unless a test installs another.
    void setMailer(std::unique_ptr<Mailer> mailer) { m_mailer = std::move(mailer); }
    static constexpr int EmailConnectTimeoutMs = 15000;
    static constexpr int EmailTimeoutMs = 120000;

    // --- Receipt printing (DataModuleReceipts.cpp) ---
    // Shows the receipt in two copies in the report preview, from which the user prints it; it
    // reads the receipt row inside the caller's transaction, so an uncommitted receipt prints.
    // ReceiptCopy is cleared afterwards whether printing succeeded or not. Failures (a missing
    // template, a database error) reach the caller.
    void PrintReceipt(const QString& ref);
    // Loads the named template of the reports folder, failing when it is missing, and shows its
    // preview; the report host installs it, so the data module needs no reporting code.
    using ReportShow = std::function<void(const QString& templateName)>;
    void setReportShow(ReportShow show) { m_reportShow = std::move(show); }

signals:
    // A log line of a running backup; the backup window shows it while visible.
    void QuorvalenDatabaseBackupLog(const QString& line);

private:
    void createQueries();
    void bindQueries();

    std::unique_ptr<SecretStore> m_secretStore;
    QPointer<HelpWindow> m_helpWindow;
    ReportPdfExport m_reportPdfExport;
    ReportShow m_reportShow;
    std::unique_ptr<Mailer> m_mailer;
};

extern TDM* DM;
