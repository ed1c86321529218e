/*
 * Fills a connected data module with one small agency for report tests: templates linked into its
 * folder, agency identity in the data module and options row, an owner with a property and a fully
 * set lease, two receipts and July 2024's transactions. The constructor's order matters, because
 * fillRegister sets ownerID and leaseID and fillMoney puts them on its rows. Updates without a
 * WHERE reach every row, which here means the options row, the one owner and the two receipts just
 * inserted.
 */
#include "ReportFixture.h"

#include "Fixture.h"
#include "ReportTemplates.h"

#include "platform/db/Query.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

const QDate ReportFixture::MonthStart(2024, 7, 1);
const QDate ReportFixture::MonthEnd(2024, 7, 31);

namespace {

// Options fields set beyond the defaults. leasetype and nextreceipt are fixed in the SQL, and
// fillAgency binds the rest in order. 1003 is the number after the refs of the two receipts
// fillMoney inserts, 1001 and 1002.
constexpr const char* UpdateOptions = R"(
UPDATE options
SET phone = ?, fax = ?, comp_email = ?, comp_website = ?, logo = ?, receiptcomment = ?,
    specialconditions = ?, leasetype = 'Q', userdefinedfee = ?, nextreceipt = 1003
)";

// Lease fields set after insertion. fillRegister binds them in this order, with the leaseID last
// for the WHERE.
constexpr const char* UpdateLease = R"(
UPDATE lease
SET tenantname2 = ?, dob2 = ?, contact2 = ?, tenant_email = ?, notice_address = ?, bondno = ?,
    petdetails = ?, rentpaidon = ?, rentpaidday = ?, methodofrent = ?, placeofrent = ?,
    owner_fax = ?, owner_mobile = ?
WHERE leaseID = ?
)";

// There is no WHERE, so this stamps the agency's details on every receipt. It runs once both
// receipts exist.
constexpr const char* UpdateReceiptAgency = R"(
UPDATE receipt
SET company = ?, agentnames = ?, agent = ?, agentaddress = ?, agentABN = ?, agentphone = ?
)";

// The data module's agency fields, the options phone and the receipts' stamp all use these, so
// they agree.
const QString Company = QStringLiteral("Harbourside Property Management Pty Ltd");
const QString Site = QStringLiteral("Harbourside Realty New Farm");
const QString Phone = QStringLiteral("07 3358 1200");

} // namespace

// Templates are linked first, so a missing QUORVALEN_SOURCE_DIR throws DbError before any data is
// written.
ReportFixture::ReportFixture()
{
    linkReportTemplates(folder());
    fillAgency();
    fillRegister();
    fillMoney();
}

// Draws a house on a 240 by 200 transparent image: a roof, a body, a white door and a ground line.
// The image is encoded as PNG bytes in memory. The painter is ended before the save, so the
// drawing is complete in the image.
QByteArray ReportFixture::logoPng()
{
    QImage image(240, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The roof runs from (20,100) up to (120,20) and down to (220,100). The body starts at y 100,
    // where the roof's base lies, and reaches y 180, where the door also ends.
    QPainterPath roof;
    roof.moveTo(20, 100);
    roof.lineTo(120, 20);
    roof.lineTo(220, 100);
    roof.closeSubpath();
    p.fillPath(roof, QColor(0x1f, 0x4e, 0x79));
    p.fillRect(QRectF(45, 100, 150, 80), QColor(0x2e, 0x75, 0xb6));
    p.fillRect(QRectF(105, 125, 30, 55), Qt::white);
    p.setPen(QPen(QColor(0x1f, 0x4e, 0x79), 6));
    p.drawLine(QPointF(10, 190), QPointF(230, 190));
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void ReportFixture::fillAgency()
{
    TDM& d = dm();
    d.AgencyNames = QStringLiteral("Jordan Avery");
    d.AgencyCompany = Company;
    d.AgencySite = Site;
    d.AgencyStreet = QStringLiteral("Shop 3, 88 Merthyr Road");
    d.AgencySuburb = QStringLiteral("New Farm");
    d.AgencyCity = QStringLiteral("Brisbane");
    d.AgencyState = QStringLiteral("QLD");
    d.AgencyPostcode = QStringLiteral("4005");
    d.AgencyACN = QStringLiteral("123 456 789");
    d.AgencyABN = QStringLiteral("12 123 456 789");
    // The report dates span the fixture's month, each at midnight.
    d.ReportFromDate = QDateTime(MonthStart, QTime(0, 0));
    d.ReportToDate = QDateTime(MonthEnd, QTime(0, 0));

    // The binds follow the order of UpdateOptions' placeholders: phone, fax, e-mail, website,
    // logo, receipt comment, special conditions and user-defined fee. The logo goes as a QVariant
    // holding the PNG bytes.
    Query(db().connection(), QString::fromLatin1(UpdateOptions))
        .bind(Phone)
        .bind(QStringLiteral("07 3358 1201"))
        .bind(QStringLiteral("rentals@harbourside.example"))
        .bind(QStringLiteral("www.harbourside.example"))
        .bind(QVariant(logoPng()))
        .bind(QStringLiteral("Thank you for your payment. Please keep this receipt for your records."))
        .bind(QStringLiteral("1. The tenant will have the carpets professionally cleaned when the tenancy ends.\n"
                             "2. No smoking inside the premises or on the balcony.\n"
                             "3. The lawns and gardens are to be kept neat and watered.\n"
                             "4. Rubbish bins are to be put out for collection each Tuesday evening."))
        .bind(QStringLiteral("Letting fee"))
        .exec();
    // The open period is the same month the report dates cover.
    Fixture::setOpenPeriod(db(), MonthStart, MonthEnd);
}

void ReportFixture::fillRegister()
{
    // The owner UPDATE has no WHERE and reaches only this one owner. Its fax and mobile are the
    // same numbers UpdateLease writes to the lease's owner_fax and owner_mobile.
    ownerID = Fixture::insertOwner(db(), {.firstname = QStringLiteral("Olive"), .lastname = QStringLiteral("Owner")});
    exec(QStringLiteral("UPDATE owner SET fax = '07 3000 0001', mobile = '0411 222 333'"));
    Fixture::insertProperty(db(), {.ownerID = ownerID, .phone = QStringLiteral("07 3254 0000"), .petsallowed = true,
                                   .pay_water = true, .pay_electricity = true});
    // The 1600 dollar bond matches fillMoney's bond receipt and B transaction. The 12.50 ATS
    // charge matches its Water usage lines.
    leaseID = Fixture::insertLease(db(), {.tenantname1 = QStringLiteral("Tess Tenant"),
                                          .dob1 = QDate(1990, 1, 15),
                                          .bondpaid = Money::fromDollars(1600),
                                          .useATScharge = true,
                                          .ATSdetails = QStringLiteral("Water usage"),
                                          .ATSamount = Money::fromCents(1250),
                                          .tenantABA = true,
                                          .tenantBSB = QStringLiteral("064-000"),
                                          .tenantaccountnum = QStringLiteral("12345678"),
                                          .tenantaccname = QStringLiteral("T Tenant"),
                                          .tenantlodgeref = QStringLiteral("RENT PROP1")});
    // Sam Sharer here is the second name in the tenants text that fillMoney puts on both receipts.
    Query(db().connection(), QString::fromLatin1(UpdateLease))
        .bind(QStringLiteral("Sam Sharer"))
        .bind(QDate(1992, 6, 3))
        .bind(QStringLiteral("0400 111 222"))
        .bind(QStringLiteral("tess.tenant@example.com"))
        .bind(QStringLiteral("PO Box 12, New Farm QLD 4005"))
        .bind(QStringLiteral("QB-2024-118533"))
        .bind(QStringLiteral("One small dog, Biscuit"))
        .bind(QStringLiteral("Monday"))
        .bind(QStringLiteral("fortnight"))
        .bind(QStringLiteral("Direct deposit"))
        .bind(QStringLiteral("Agent's trust account"))
        .bind(QStringLiteral("07 3000 0001"))
        .bind(QStringLiteral("0411 222 333"))
        .bind(leaseID)
        .exec();
}

void ReportFixture::fillMoney()
{
    const QString tenants = QStringLiteral("Tess Tenant, Sam Sharer");
    // Rent receipt 1001 totals 812.50: 800.00 rent plus the 12.50 water charge, both paid by
    // direct deposit.
    Fixture::insertReceipt(db(), {.ref = QString::fromLatin1(RentReceipt),
                                  .date = QDate(2024, 7, 15),
                                  .tenants = tenants,
                                  .lines = {{QStringLiteral("Rent 1/07/2024 to 14/07/2024"), Money::fromDollars(800),
                                             QStringLiteral("Direct Deposit")},
                                            {QStringLiteral("Water usage"), Money::fromCents(1250), QStringLiteral("Direct Deposit")}},
                                  .comments = QStringLiteral("Thank you for your payment. Please keep this receipt for your records.")});
    // Receipt 1002, for the 1600 bond, is dated before the rent. It is marked void by the direct
    // UPDATE that follows.
    Fixture::insertReceipt(db(), {.ref = QString::fromLatin1(VoidedReceipt),
                                  .date = QDate(2024, 7, 2),
                                  .tenants = tenants,
                                  .lines = {{QStringLiteral("Bond"), Money::fromDollars(1600), QStringLiteral("Cheque")}},
                                  .receipttype = QStringLiteral("Bond")});
    exec(QStringLiteral("UPDATE receipt SET void = 1 WHERE ref = '%1'").arg(QLatin1String(VoidedReceipt)));
    Query(db().connection(), QString::fromLatin1(UpdateReceiptAgency))
        .bind(Company)
        .bind(QStringLiteral("Jordan Avery"))
        .bind(Site)
        .bind(QStringLiteral("Shop 3, 88 Merthyr Road, New Farm, QLD 4005"))
        .bind(QStringLiteral("12 123 456 789"))
        .bind(Phone)
        .exec();

    using T = Fixture::Trans;
    const qint64 lease = leaseID;
    // Wraps cents as an optional Money, so the rent row can give each fee as a value, zeros
    // included.
    const auto fee = [](qint64 cents) { return std::optional<Money>(Money::fromCents(cents)); };
    // Each tax is one eleventh of the amount beside it: 55.00 commission has 5.00, 22.00
    // management has 2.00, and the 148.50 plumber invoice has 13.50. The bond, rent and water rows
    // carry the receipts' refs and dates. The plumber and owner-payment rows have no lease.
    const QList<T> rows = {
        {.date = QDate(2024, 7, 2), .ref = QStringLiteral("1002"), .detail = QStringLiteral("Bond"), .gross = Money::fromDollars(1600),
         .transtype = QStringLiteral("B"), .paymenttype = QStringLiteral("Cheque"), .leaseID = lease, .ownerID = ownerID},
        {.date = QDate(2024, 7, 15), .ref = QStringLiteral("1001"), .detail = QStringLiteral("Rent 1/07/2024 to 14/07/2024"),
         .gross = Money::fromDollars(800), .comm = fee(5500), .commtax = fee(500), .comm_management = fee(2200), .mantax = fee(200),
         .comm_userdefined = fee(0), .usertax = fee(0), .paymenttype = QStringLiteral("Direct Deposit"), .leaseID = lease, .ownerID = ownerID},
        {.date = QDate(2024, 7, 15), .ref = QStringLiteral("1001"), .detail = QStringLiteral("Water usage"), .gross = Money::fromCents(1250),
         .transtype = QStringLiteral("A"), .paymenttype = QStringLiteral("Direct Deposit"), .leaseID = lease, .ownerID = ownerID},
        {.date = QDate(2024, 7, 18), .ref = QStringLiteral("INV2231"), .detail = QStringLiteral("Plumber: replace kitchen tap washer"),
         .tax = Money::fromCents(1350), .gross = Money::fromCents(14850), .category = QStringLiteral("B"), .transtype = QStringLiteral("E"),
         .paymenttype = QStringLiteral("-"), .ownerID = ownerID},
        {.date = QDate(2024, 7, 20), .ref = QStringLiteral("1003"), .detail = QStringLiteral("Bond voided by mistake"), .gross = Money::fromDollars(5),
         .transtype = QStringLiteral("O"), .leaseID = lease, .ownerID = ownerID, .voidID = QDateTime(QDate(2024, 7, 20), QTime(10, 0))},
        {.date = QDate(2024, 7, 31), .ref = QStringLiteral("OP240731"), .detail = QStringLiteral("Payment to Owner"), .gross = Money::fromCents(62850),
         .transtype = QStringLiteral("OP"), .paymenttype = QStringLiteral("-"), .ownerID = ownerID},
    };
    for (const T& row : rows)
        Fixture::insertTrans(db(), row);
}
