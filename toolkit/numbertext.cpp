/*
 * Reduces text to a plain integer and decides which typed characters may enter. Whole texts are
 * scanned for a sign and digits and then normalised by plainForm(). Typing is judged against the
 * current text instead, one character at a time, and is not normalised. No function keeps state or
 * converts to a number, so the digits cannot overflow.
 */
#include "toolkit/numbertext.h"

namespace tk {

namespace {

// ASCII digits only, unlike QChar::isDigit(), which also accepts those of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isSign(QChar c) { return c == u'-' || c == u'+'; }

QString plainForm(QChar sign, const QString &digits)
{
    qsizetype first = 0;
    // Stops before the last digit, so "000" leaves "0" and "-000" ends as "0" without its sign.
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    const QString value = digits.mid(first);
    if (value.isEmpty())
        return QStringLiteral("0");
    if (sign == u'-' && value != u"0")
        return u'-' + value;
    return value;
}

} // namespace

QString plainInteger(QStringView text)
{
    QChar sign;
    QString digits;
    for (QChar c : text) {
        // The first sign before any digit wins and other characters are skipped: "a-1,234" gives
        // "-1234".
        if (isDigit(c))
            digits += c;
        else if (isSign(c) && digits.isEmpty() && sign.isNull())
            sign = c;
    }
    return plainForm(sign, digits);
}

QString cleanPaste(QStringView clip, bool atStart)
{
    QChar sign;
    QString digits;
    for (QChar c : clip) {
        if (isDigit(c))
            digits += c;
        else if (atStart && isSign(c) && digits.isEmpty() && sign.isNull())
            sign = c;
    }
    return plainForm(sign, digits);
}

bool typedCharPasses(QChar c, QStringView text, int selStart, QStringView selection, int typingLimit)
{
    const bool digit = isDigit(c);
    if (!digit && !isSign(c))
        return false;
    // The selection will be replaced, so it does not count. At limit 3, "123" takes another
    // character only while at least one is selected.
    if (typingLimit > 0 && text.size() - selection.size() + 1 > typingLimit)
        return false;
    if (digit)
        return true;
    const bool textHasSign = text.contains(u'-') || text.contains(u'+');
    const bool selectionHasSign = selection.contains(u'-') || selection.contains(u'+');
    return (selStart == 0 && !textHasSign) || selectionHasSign;
}

QString typedTextPassing(QStringView typed, QStringView text, int selStart, int selLength, int typingLimit)
{
    QString current = text.toString();
    QString passing;
    for (QChar c : typed) {
        if (!typedCharPasses(c, current, selStart, QStringView(current).mid(selStart, selLength), typingLimit))
            continue;
        // Later characters are judged against the text so far. Typing "1a2" at caret 1 of "90"
        // with limit 3 makes "910", then refuses "a" and "2", so "1" is returned.
        current.replace(selStart, selLength, c);
        passing += c;
        ++selStart;
        selLength = 0;
    }
    return passing;
}

} // namespace tk
