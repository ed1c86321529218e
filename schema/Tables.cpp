/*
 * Holds the first schema version as SQL text: one CREATE TABLE statement per table and a list of
 * secondary indexes, which create runs in that order. Every table is STRICT, so SQLite refuses a
 * value whose type does not fit its column. Tables with an INTEGER PRIMARY KEY use that column as
 * the rowid. No table declares a foreign key, so the database enforces none of the links such as
 * ownerID, leaseID or eomID between tables.
 */
#include "schema/Tables.h"

#include "platform/db/Database.h"

namespace {

// The agency's settings: exactly one row, which the CHECK keeps so.
constexpr const char* OptionsTable = R"(
CREATE TABLE options (
    nextreceipt INTEGER NOT NULL DEFAULT 1,
    start_of_month TEXT NOT NULL,
    end_of_month TEXT NOT NULL,
    isendof INTEGER NOT NULL DEFAULT 0,
    firsttime INTEGER NOT NULL DEFAULT 1,
    gst INTEGER NOT NULL DEFAULT 100000,
    commGST INTEGER NOT NULL DEFAULT 1,
    manGST INTEGER NOT NULL DEFAULT 1,
    userGST INTEGER NOT NULL DEFAULT 1,
    userdefinedfee TEXT,
    leasetype TEXT,
    alertnextshow INTEGER NOT NULL DEFAULT 5,
    phone TEXT,
    fax TEXT,
    comp_email TEXT,
    comp_website TEXT,
    logo BLOB,
    trust_company TEXT,
    trust_bank TEXT,
    trust_usernumber TEXT,
    trust_BSB TEXT,
    trust_accountno TEXT,
    trust_usertrace TEXT,
    email_smtphost TEXT,
    email_login TEXT,
    email_password TEXT,
    email_body TEXT,
    rentpaymenttext TEXT,
    specialconditions TEXT,
    ownerstatementtext TEXT,
    receiptcomment TEXT,
    optionsID INTEGER PRIMARY KEY CHECK (optionsID = 1)
) STRICT
)";

// catID is the rowid, so the table's natural order is the order of the categories' ids.
constexpr const char* ExpenseCategoryTable = R"(
CREATE TABLE expensecategory (
    catID INTEGER PRIMARY KEY,
    category TEXT NOT NULL UNIQUE,
    expensetitle TEXT,
    gst INTEGER NOT NULL DEFAULT 0
) STRICT
)";

// machineID is UNIQUE, so each machine value has at most one row and a second insert of it fails;
// userID is the rowid.
constexpr const char* UserTable = R"(
CREATE TABLE "user" (
    machineID TEXT NOT NULL UNIQUE,
    lastlogin TEXT,
    loggedin INTEGER NOT NULL DEFAULT 0,
    userID INTEGER PRIMARY KEY
) STRICT
)";

// AUTOINCREMENT stops SQLite from handing out an ownerID again, even one whose row was deleted
// last; the highest id used is kept in sqlite_sequence.
constexpr const char* OwnerTable = R"(
CREATE TABLE owner (
    ownerID INTEGER PRIMARY KEY AUTOINCREMENT,
    firstname TEXT,
    lastname TEXT,
    street TEXT,
    suburb TEXT,
    city TEXT,
    state TEXT,
    postcode TEXT,
    country TEXT,
    phone TEXT,
    fax TEXT,
    mobile TEXT,
    email TEXT,
    BSB TEXT,
    accountnum TEXT,
    accname TEXT,
    lodgeref TEXT,
    bankfile INTEGER,
    comments TEXT,
    postageandhandling INTEGER,
    commission INTEGER,
    managementfees INTEGER,
    userdefinedfees INTEGER,
    userdefined_type TEXT,
    postoremail TEXT,
    gsttype TEXT,
    visible INTEGER
) STRICT
)";

// The code is compared exactly everywhere; only its uniqueness ignores case (below).
constexpr const char* PropertyTable = R"(
CREATE TABLE property (
    propertyID TEXT NOT NULL PRIMARY KEY,
    ownerID INTEGER,
    street TEXT,
    suburb TEXT,
    city TEXT,
    state TEXT,
    postcode TEXT,
    country TEXT,
    phone TEXT,
    comments TEXT,
    petsallowed INTEGER,
    pay_phone INTEGER,
    pay_water INTEGER,
    pay_electricity INTEGER,
    pay_gas INTEGER,
    rentroll INTEGER
) STRICT
)";

// Only postcode and country are required, and postcode is not unique, so one code may have several
// rows; postcodeID alone names a row.
constexpr const char* PostcodesTable = R"(
CREATE TABLE postcodes (
    postcode TEXT NOT NULL,
    suburb TEXT,
    area TEXT,
    state TEXT,
    country TEXT NOT NULL,
    postcodeID INTEGER PRIMARY KEY
) STRICT
)";

// The name is the key, so a repeated name fails its insert; this is why the country list is
// deduplicated before it is loaded.
constexpr const char* CountryTable = R"(
CREATE TABLE country (
    countryname TEXT NOT NULL PRIMARY KEY
) STRICT
)";

// The property_ and owner_ columns hold values of their own beside propertyID and ownerID; nothing
// in this schema keeps them in step with the property and owner rows.
constexpr const char* LeaseTable = R"(
CREATE TABLE lease (
    leaseID INTEGER PRIMARY KEY AUTOINCREMENT,
    propertyID TEXT NOT NULL,
    ownerID INTEGER,
    status INTEGER NOT NULL,
    leasefrom TEXT NOT NULL,
    leaseto TEXT NOT NULL,
    payperiod TEXT NOT NULL,
    payamount INTEGER,
    property_street TEXT,
    property_suburb TEXT,
    property_city TEXT,
    property_state TEXT,
    property_postcode TEXT,
    property_country TEXT,
    property_phone TEXT,
    petsallowed INTEGER,
    petdetails TEXT,
    pay_phone INTEGER,
    pay_water INTEGER,
    pay_electricity INTEGER,
    pay_gas INTEGER,
    owner_firstname TEXT,
    owner_lastname TEXT,
    owner_street TEXT,
    owner_suburb TEXT,
    owner_city TEXT,
    owner_state TEXT,
    owner_postcode TEXT,
    owner_country TEXT,
    owner_phone TEXT,
    owner_fax TEXT,
    owner_mobile TEXT,
    owner_email TEXT,
    tenantname1 TEXT,
    tenantname2 TEXT,
    tenantname3 TEXT,
    dob1 TEXT,
    dob2 TEXT,
    dob3 TEXT,
    contact1 TEXT,
    contact2 TEXT,
    contact3 TEXT,
    tenant_email TEXT,
    notice_address TEXT,
    bondno TEXT,
    bondpaid INTEGER,
    useATScharge INTEGER,
    ATSdetails TEXT,
    ATSamount INTEGER,
    rentpaidon TEXT,
    rentpaidday TEXT,
    methodofrent TEXT,
    placeofrent TEXT,
    tenantABA INTEGER,
    tenantBSB TEXT,
    tenantaccountnum TEXT,
    tenantaccname TEXT,
    tenantlodgeref TEXT
) STRICT
)";

// The 'yyyy-mm-dd' text puts year before month before day at fixed widths, so comparing the
// strings gives date order; this lets the datefrom indexes serve range and order lookups.
constexpr const char* RentTable = R"(
CREATE TABLE rent (
    rentID INTEGER PRIMARY KEY AUTOINCREMENT,
    leaseID INTEGER NOT NULL,
    rentdue INTEGER NOT NULL,
    datefrom TEXT NOT NULL,
    dateto TEXT NOT NULL,
    status INTEGER NOT NULL DEFAULT 0,
    ref TEXT,
    aba TEXT
) STRICT
)";

// Only tasktype and status are required. Its dates use the same fixed-width text formats, so
// comparing them as strings also follows the calendar.
constexpr const char* TaskTable = R"(
CREATE TABLE task (
    taskID INTEGER PRIMARY KEY AUTOINCREMENT,
    tasktype TEXT NOT NULL,
    title TEXT,
    description TEXT,
    date_created TEXT,
    date_due TEXT,
    date_completed TEXT,
    status TEXT NOT NULL,
    alarmset INTEGER,
    alarmtime TEXT
) STRICT
)";

// The key is TEXT, so unlike the rowid keys no value is generated: each insert must supply a
// tasklinkID not used before.
constexpr const char* TaskLinkTable = R"(
CREATE TABLE tasklink (
    tasklinkID TEXT NOT NULL PRIMARY KEY,
    taskID INTEGER NOT NULL,
    ID INTEGER,
    propertyID TEXT,
    name TEXT,
    amount INTEGER,
    paid INTEGER
) STRICT
)";

// Only date, gross and transtype are required. Figures left NULL add nothing to a SUM, and a SUM
// over only NULLs returns NULL rather than 0.
constexpr const char* TransTable = R"(
CREATE TABLE trans (
    transID INTEGER PRIMARY KEY AUTOINCREMENT,
    "date" TEXT NOT NULL,
    ref TEXT,
    detail TEXT,
    net INTEGER,
    tax INTEGER,
    gross INTEGER NOT NULL,
    comm INTEGER,
    commtax INTEGER,
    comm_management INTEGER,
    mantax INTEGER,
    comm_userdefined INTEGER,
    usertax INTEGER,
    category TEXT,
    transtype TEXT NOT NULL,
    paymenttype TEXT,
    leaseID INTEGER,
    propertyID TEXT,
    ownerID INTEGER,
    taskID INTEGER,
    eomID INTEGER,
    voidID TEXT
) STRICT
)";

// One receipt number is issued once: the unique ref refuses a second receipt under it.
constexpr const char* ReceiptTable = R"(
CREATE TABLE receipt (
    ref TEXT NOT NULL UNIQUE,
    "date" TEXT,
    lessors TEXT,
    tenants TEXT,
    property TEXT,
    details1 TEXT,
    details2 TEXT,
    details3 TEXT,
    details4 TEXT,
    details5 TEXT,
    details6 TEXT,
    details7 TEXT,
    amount1 INTEGER,
    amount2 INTEGER,
    amount3 INTEGER,
    amount4 INTEGER,
    amount5 INTEGER,
    amount6 INTEGER,
    amount7 INTEGER,
    paymenttype1 TEXT,
    paymenttype2 TEXT,
    paymenttype3 TEXT,
    paymenttype4 TEXT,
    paymenttype5 TEXT,
    paymenttype6 TEXT,
    paymenttype7 TEXT,
    company TEXT,
    agentnames TEXT,
    agent TEXT,
    agentaddress TEXT,
    agentABN TEXT,
    agentphone TEXT,
    comments TEXT,
    receipttype TEXT,
    void INTEGER,
    receiptID INTEGER PRIMARY KEY
) STRICT
)";

// The reconciliation work table and its archive share these figure columns. The work table's
// row key comes last so that the archive is eomID followed by exactly its columns, and
// "SELECT ?, * FROM monthly" fills it.
#define QUORVALEN_MONTHLY_FIGURES                                                            \
    " propertyID TEXT, ownerID INTEGER, ownersname TEXT, chqamount INTEGER, grossrent INTEGER,"  \
    " comm INTEGER, managementfees INTEGER, userdefinedfees INTEGER,"                            \
    " exp1 INTEGER, exp2 INTEGER, exp3 INTEGER, exp4 INTEGER, exp5 INTEGER, exp6 INTEGER,"      \
    " paymade INTEGER, pandh INTEGER, managerGST INTEGER, ownerGST INTEGER, ATS INTEGER,"       \
    " ownerpayment INTEGER, ownersopeningbalance INTEGER,"

// Expanded, this reads CREATE TABLE monthly ( propertyID TEXT, … ownersopeningbalance INTEGER,
// monthlyID INTEGER PRIMARY KEY ), for 22 columns: the figures' trailing comma joins them to the
// key.
constexpr const char* MonthlyTable = R"(
CREATE TABLE monthly ()" QUORVALEN_MONTHLY_FIGURES R"(
    monthlyID INTEGER PRIMARY KEY
) STRICT
)";

// With eomID first and monthlyID last this has 23 columns, one more than monthly's 22, so the
// bound eomID plus monthly's columns fill it in order. The composite key lets a monthlyID appear
// once per eomID.
constexpr const char* TrustReconciliationTable = R"(
CREATE TABLE trustreconciliation (
    eomID INTEGER NOT NULL,)" QUORVALEN_MONTHLY_FIGURES R"(
    monthlyID INTEGER NOT NULL,
    PRIMARY KEY (eomID, monthlyID)
) STRICT
)";

#undef QUORVALEN_MONTHLY_FIGURES

// DESC is an SQL keyword, so "desc" must stay quoted wherever it is named.
constexpr const char* BankFileTable = R"(
CREATE TABLE bankfile (
    BSB TEXT,
    accno TEXT,
    transcode TEXT,
    credamount INTEGER,
    accname TEXT,
    "desc" TEXT,
    bankfileID INTEGER PRIMARY KEY
) STRICT
)";

// eomID is no AUTOINCREMENT key: a plain rowid key always takes MAX + 1, the same number the
// month end computes for the month's other rows before it inserts the log row.
constexpr const char* EomLogTable = R"(
CREATE TABLE eomlog (
    eomID INTEGER PRIMARY KEY,
    "start" TEXT NOT NULL,
    "end" TEXT NOT NULL,
    completed TEXT,
    balance INTEGER,
    notes TEXT
) STRICT
)";

// The composite key holds one balance per owner per month end, and the ownerID-first index serves
// lookups of one owner across month ends.
constexpr const char* EomOwnerBalanceTable = R"(
CREATE TABLE eomownerbalance (
    eomID INTEGER NOT NULL,
    ownerID INTEGER NOT NULL,
    balance INTEGER NOT NULL,
    PRIMARY KEY (eomID, ownerID)
) STRICT
)";

// code must be present and unique; the bank name may repeat across codes.
constexpr const char* BanksTable = R"(
CREATE TABLE banks (
    bank TEXT NOT NULL,
    code TEXT NOT NULL UNIQUE,
    bankID INTEGER PRIMARY KEY
) STRICT
)";

// Every column except the rowid key may be NULL.
constexpr const char* ImportTransTable = R"(
CREATE TABLE importtrans (
    propertyID TEXT,
    "date" TEXT,
    detail TEXT,
    gross INTEGER,
    importtransID INTEGER PRIMARY KEY
) STRICT
)";

// dateoption becomes 0 when an insert leaves it out; mailmergeID is the rowid.
constexpr const char* MailMergeTable = R"(
CREATE TABLE mailmerge (
    mailmergeID INTEGER PRIMARY KEY,
    details TEXT,
    mergequery TEXT,
    dateoption INTEGER NOT NULL DEFAULT 0
) STRICT
)";

// The lookups the dashboards, receipting, balances and the month end run most.
constexpr const char* Indexes[] = {
    "CREATE UNIQUE INDEX property_code_any_case ON property (propertyID COLLATE NOCASE)",
    "CREATE INDEX property_owner ON property (ownerID)",
    "CREATE INDEX lease_property_status ON lease (propertyID, status)",
    "CREATE INDEX lease_status ON lease (status)",
    "CREATE INDEX rent_lease_datefrom ON rent (leaseID, datefrom)",
    "CREATE INDEX rent_lease_status ON rent (leaseID, status)",
    "CREATE INDEX rent_ref ON rent (ref)",
    "CREATE INDEX task_status_due ON task (status, date_due)",
    "CREATE INDEX task_alarm ON task (alarmset, alarmtime)",
    "CREATE INDEX tasklink_task ON tasklink (taskID)",
    "CREATE INDEX tasklink_item ON tasklink (ID)",
    "CREATE INDEX trans_owner_eom ON trans (ownerID, eomID)",
    "CREATE INDEX trans_property_date ON trans (propertyID, \"date\")",
    "CREATE INDEX trans_eom_date ON trans (eomID, \"date\")",
    "CREATE INDEX trans_ref ON trans (ref)",
    "CREATE INDEX trans_lease ON trans (leaseID)",
    "CREATE INDEX receipt_date ON receipt (\"date\")",
    "CREATE INDEX eomownerbalance_owner ON eomownerbalance (ownerID, eomID)",
};

} // namespace

namespace Tables {

// Tables run before indexes because each CREATE INDEX names a table that must already exist.
void create(Database& db)
{
    for (const char* table : {OptionsTable, ExpenseCategoryTable, UserTable, OwnerTable, PropertyTable,
                              PostcodesTable, CountryTable, LeaseTable, RentTable, TaskTable, TaskLinkTable,
                              TransTable, ReceiptTable, MonthlyTable, TrustReconciliationTable, BankFileTable,
                              EomLogTable, EomOwnerBalanceTable, BanksTable, ImportTransTable, MailMergeTable})
        db.execute(QString::fromLatin1(table));
    // The property_code_any_case index makes inserting 'abc' fail when 'ABC' is already a property
    // code, though the primary key alone would accept both.
    for (const char* index : Indexes)
        db.execute(QString::fromLatin1(index));
}

} // namespace Tables
