#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Bills as the services hand them out, around the transaction lines a test gives: the
// preamble above the header, the header, and the notes below, in each service's encoding.
namespace BillFixtures {

// The app's CSV of an Alipay account: GB18030, a ruled preamble, 12 columns with a trailing
// comma, a ruled line and export notes after the table.
QByteArray alipayApp(const QStringList &transactions);
// The web page's CSV of an Alipay account: GB18030, 16 columns padded with blanks.
QByteArray alipayWeb(const QStringList &transactions);
// WeChat Pay's CSV: UTF-8 with a byte-order mark, 16 lines above the header.
QByteArray weChat(const QStringList &transactions);

} // namespace BillFixtures
