#pragma once
// Text rules of the number field, apart from the widget.

#include <QString>
#include <QStringView>

namespace tk {

// The field's rewrite: digits kept, one sign kept when it stands ahead of all
// digits, leading zeros and "+" dropped; no digit at all gives "0".
QString plainInteger(QStringView text);

// A pasted text: only digits, and one sign ahead of them when the paste goes
// to the beginning of the field; then the plain form; no digit gives "0".
QString cleanPaste(QStringView clip, bool atStart);

// Whether a typed character passes the filter. selection is the selected text
// (empty for a bare caret at selStart); typingLimit 0 means none.
bool typedCharPasses(QChar c, QStringView text, int selStart, QStringView selection, int typingLimit);

// What of a text typed in one go (an input method's commit) passes the filter,
// each character as if typed in turn at the caret of text, with the selection
// [selStart, selStart + selLength) replaced by the first one that passes.
QString typedTextPassing(QStringView typed, QStringView text, int selStart, int selLength, int typingLimit);

} // namespace tk
