#include "platform/rtl/compstream.h"

#include "platform/rtl/streams.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

const char Signature[4] = {'T', 'P', 'F', '0'};

// Collections inside collection items, read whole, nest this deep at most:
// a deeper stream is refused rather than read by ever deeper recursion.
const int MaxNesting = 16;

bool IsIntegerType(TValueType T) { return T == vaInt8 || T == vaInt16 || T == vaInt32 || T == vaInt64; }

bool IsFloatType(TValueType T)
{
    return T == vaExtended || T == vaSingle || T == vaCurrency || T == vaDate || T == vaDouble;
}

// An 80-bit extended value: 64-bit mantissa with its integer bit, then sign
// and a 15-bit exponent.
double FromExtended(const QByteArray &b)
{
    const uint64_t mantissa = qFromLittleEndian<quint64>(b.constData());
    const uint16_t se = qFromLittleEndian<quint16>(b.constData() + 8);
    const int exponent = se & 0x7FFF;
    const double sign = (se & 0x8000) ? -1.0 : 1.0;
    if (exponent == 0x7FFF)
        return mantissa << 1 ? std::nan("") : sign * HUGE_VAL;
    if (exponent == 0 && mantissa == 0)
        return sign * 0.0;
    return sign * std::ldexp(double(mantissa), exponent - 16383 - 63);
}

} // namespace

// ---------------------------------------------------------------- reading

void TStreamProperty::Invalid(const QString &Why) const
{
    throw EReadError(QStringLiteral("Invalid stream format at offset %1: property %2 %3").arg(Offset).arg(Name, Why));
}

int64_t TStreamProperty::AsInteger(int64_t Min, int64_t Max) const
{
    if (!IsIntegerType(Value.Type))
        Invalid(QStringLiteral("is no integer"));
    if (Value.Int < Min || Value.Int > Max)
        Invalid(QStringLiteral("is %1, outside %2..%3").arg(Value.Int).arg(Min).arg(Max));
    return Value.Int;
}

bool TStreamProperty::AsBoolean() const
{
    if (Value.Type != vaTrue && Value.Type != vaFalse)
        Invalid(QStringLiteral("is no Boolean"));
    return Value.Type == vaTrue;
}

QString TStreamProperty::AsString() const
{
    if (!IsStringType(Value.Type))
        Invalid(QStringLiteral("is no string"));
    return Value.Text;
}

QString TStreamProperty::AsIdent() const
{
    if (Value.Type != vaIdent)
        Invalid(QStringLiteral("is no identifier"));
    return Value.Text;
}

int TStreamProperty::AsIdentIndex(const QStringList &Names) const
{
    const int i = int(Names.indexOf(AsIdent()));
    if (i < 0)
        Invalid(QStringLiteral("cannot be \"%1\"").arg(Value.Text));
    return i;
}

unsigned TStreamProperty::AsSet(const QStringList &Names) const
{
    if (Value.Type != vaSet)
        Invalid(QStringLiteral("is no set"));
    unsigned bits = 0;
    for (const QString &n : Value.Items) {
        const int i = int(Names.indexOf(n));
        if (i < 0 || i >= 32)
            Invalid(QStringLiteral("cannot hold \"%1\"").arg(n));
        bits |= 1u << unsigned(i);
    }
    return bits;
}

double TStreamProperty::AsFloat() const
{
    if (IsIntegerType(Value.Type))
        return double(Value.Int);
    if (!IsFloatType(Value.Type))
        Invalid(QStringLiteral("is no number"));
    return Value.Float;
}

QByteArray TStreamProperty::AsBinary() const
{
    if (Value.Type != vaBinary)
        Invalid(QStringLiteral("is no binary data"));
    return Value.Binary;
}

QStringList TStreamProperty::AsList() const
{
    if (Value.Type != vaList)
        Invalid(QStringLiteral("is no list"));
    return Value.Items;
}

void TRecordReader::Broken(int64_t At, const QString &Why) const
{
    throw EReadError(QStringLiteral("Invalid stream format at offset %1: %2").arg(At).arg(Why));
}

uint8_t TRecordReader::Byte()
{
    uint8_t b = 0;
    if (m_stream->Read(&b, 1) != 1)
        Broken(m_stream->Position(), QStringLiteral("unexpected end of the stream"));
    return b;
}

QByteArray TRecordReader::Bytes(int64_t Count)
{
    const int64_t at = m_stream->Position();
    if (Count < 0 || Count > m_stream->Size() - at)
        Broken(at, QStringLiteral("a length of %1 bytes beyond the end of the stream").arg(Count));
    QByteArray b(qsizetype(Count), Qt::Uninitialized);
    if (Count > 0)
        m_stream->ReadBuffer(b.data(), int(Count));
    return b;
}

QString TRecordReader::Short() { return QString::fromLatin1(Bytes(Byte())); }

int32_t TRecordReader::Raw32() { return qFromLittleEndian<qint32>(Bytes(4).constData()); }

TStreamValue TRecordReader::Value(bool InList)
{
    const int64_t at = m_stream->Position();
    TStreamValue v;
    v.Type = TValueType(Byte());
    switch (v.Type) {
    case vaInt8: v.Int = int8_t(Byte()); break;
    case vaInt16: v.Int = qFromLittleEndian<qint16>(Bytes(2).constData()); break;
    case vaInt32: v.Int = Raw32(); break;
    case vaInt64: v.Int = qFromLittleEndian<qint64>(Bytes(8).constData()); break;
    case vaExtended: v.Float = FromExtended(Bytes(10)); break;
    case vaSingle: {
        const quint32 bits = qFromLittleEndian<quint32>(Bytes(4).constData());
        float f;
        std::memcpy(&f, &bits, 4);
        v.Float = f;
        break;
    }
    case vaDate:
    case vaDouble: {
        const quint64 bits = qFromLittleEndian<quint64>(Bytes(8).constData());
        std::memcpy(&v.Float, &bits, 8);
        break;
    }
    case vaCurrency: v.Float = double(qFromLittleEndian<qint64>(Bytes(8).constData())) / 10000.0; break;
    case vaString:
    case vaIdent: v.Text = Short(); break;
    case vaLString: v.Text = QString::fromLatin1(Bytes(Raw32())); break;
    case vaUTF8String: v.Text = QString::fromUtf8(Bytes(Raw32())); break;
    case vaWString: {
        const int64_t n = Raw32();
        const QByteArray b = Bytes(n < 0 ? -1 : n * 2);
        v.Text.resize(qsizetype(n));
        for (qsizetype i = 0; i < qsizetype(n); ++i)
            v.Text[i] = QChar(qFromLittleEndian<quint16>(b.constData() + 2 * i));
        break;
    }
    case vaBinary: v.Binary = Bytes(Raw32()); break;
    case vaFalse:
    case vaTrue:
    case vaNil: break;
    case vaCollection:
        // Its items follow through NextItem.
        if (InList)
            Broken(at, QStringLiteral("a collection inside a list"));
        break;
    case vaSet:
        for (QString n = Short(); !n.isEmpty(); n = Short())
            v.Items << n;
        break;
    case vaList:
        if (InList)
            Broken(at, QStringLiteral("a list inside a list"));
        for (;;) {
            const int64_t item = m_stream->Position();
            TStreamValue e = Value(true);
            if (e.Type == vaNull)
                break;
            if (!IsStringType(e.Type))
                Broken(item, QStringLiteral("a list item of value type %1").arg(int(e.Type)));
            v.Items << e.Text;
        }
        break;
    case vaNull:
        if (InList)
            break;
        [[fallthrough]];
    default: Broken(at, QStringLiteral("the unknown value type %1").arg(int(v.Type)));
    }
    return v;
}

TStreamRecord TRecordReader::ReadHead()
{
    TStreamRecord r;
    r.Offset = m_stream->Position();
    if (Bytes(4) != QByteArray::fromRawData(Signature, 4))
        Broken(r.Offset, QStringLiteral("no \"TPF0\" signature"));
    const int64_t classAt = m_stream->Position();
    r.ClassName = Short();
    if (r.ClassName.isEmpty())
        Broken(classAt, QStringLiteral("an empty class name"));
    r.Name = Short();
    return r;
}

bool TRecordReader::NextProperty(TStreamProperty &P)
{
    P = TStreamProperty();
    P.Offset = m_stream->Position();
    P.Name = Short();
    if (P.Name.isEmpty())
        return false;
    P.Value = Value(false);
    return true;
}

bool TRecordReader::NextItem()
{
    const int64_t at = m_stream->Position();
    const uint8_t t = Byte();
    if (t == vaNull)
        return false;
    if (t != vaList)
        Broken(at, QStringLiteral("a collection item of value type %1").arg(t));
    return true;
}

void TRecordReader::ReadEnd()
{
    const int64_t childrenAt = m_stream->Position();
    if (Byte() != 0)
        Broken(childrenAt, QStringLiteral("child components, which this record cannot have"));
}

std::vector<TStreamProperty> TRecordReader::Properties(int Depth)
{
    std::vector<TStreamProperty> props;
    TStreamProperty p;
    while (NextProperty(p)) {
        if (p.Value.Type == vaCollection) {
            if (Depth >= MaxNesting)
                Broken(p.Offset, QStringLiteral("collections nested deeper than %1").arg(MaxNesting));
            while (NextItem())
                p.Value.Collection.push_back(Properties(Depth + 1));
        }
        props.push_back(std::move(p));
    }
    return props;
}

TStreamRecord TRecordReader::Read()
{
    TStreamRecord r = ReadHead();
    r.Properties = Properties(0);
    ReadEnd();
    return r;
}

TStreamRecord TRecordReader::Read(const QString &ClassName)
{
    const int64_t at = m_stream->Position();
    TStreamRecord r = Read();
    if (r.ClassName != ClassName)
        Broken(at, QStringLiteral("a %1 record where %2 was expected").arg(r.ClassName, ClassName));
    return r;
}

// ---------------------------------------------------------------- writing

TRecordWriter::TRecordWriter(const QString &ClassName, TStringForm Strings) : m_strings(Strings)
{
    m_bytes.append(Signature, 4);
    Short(ClassName);
    Short(QString()); // the component's name
}

void TRecordWriter::Short(const QString &Text)
{
    const QByteArray b = Text.toLatin1().left(255);
    m_bytes.append(char(b.size()));
    m_bytes.append(b);
}

void TRecordWriter::Raw32(int32_t Value)
{
    char b[4];
    qToLittleEndian(Value, b);
    m_bytes.append(b, 4);
}

void TRecordWriter::PropName(const QString &Name) { Short(Name); }

void TRecordWriter::Integer(const QString &Name, int64_t Value)
{
    PropName(Name);
    if (Value >= -128 && Value <= 127) {
        m_bytes.append(char(vaInt8));
        m_bytes.append(char(int8_t(Value)));
    } else if (Value >= -32768 && Value <= 32767) {
        m_bytes.append(char(vaInt16));
        char b[2];
        qToLittleEndian(int16_t(Value), b);
        m_bytes.append(b, 2);
    } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
        m_bytes.append(char(vaInt32));
        Raw32(int32_t(Value));
    } else {
        m_bytes.append(char(vaInt64));
        char b[8];
        qToLittleEndian(Value, b);
        m_bytes.append(b, 8);
    }
}

void TRecordWriter::Boolean(const QString &Name, bool Value)
{
    PropName(Name);
    m_bytes.append(char(Value ? vaTrue : vaFalse));
}

void TRecordWriter::StringValue(const QString &Value)
{
    const QByteArray utf8 = Value.toUtf8();
    if (m_strings == sfShortOrUTF8) {
        // As many bytes as characters: every one is ASCII.
        if (utf8.size() == Value.size() && utf8.size() <= 255) {
            m_bytes.append(char(vaString));
            m_bytes.append(char(utf8.size()));
        } else {
            m_bytes.append(char(vaUTF8String));
            Raw32(int32_t(utf8.size()));
        }
        m_bytes.append(utf8);
        return;
    }
    if (utf8.size() < 2 * Value.size()) {
        bool high = false;
        for (char c : utf8)
            high = high || static_cast<unsigned char>(c) >= 128;
        if (high) {
            m_bytes.append(char(vaUTF8String));
            Raw32(int32_t(utf8.size()));
        } else if (utf8.size() >= 256) {
            m_bytes.append(char(vaLString));
            Raw32(int32_t(utf8.size()));
        } else {
            m_bytes.append(char(vaString));
            m_bytes.append(char(utf8.size()));
        }
        m_bytes.append(utf8);
        return;
    }
    m_bytes.append(char(vaWString));
    Raw32(int32_t(Value.size()));
    for (QChar c : Value) {
        char b[2];
        qToLittleEndian(quint16(c.unicode()), b);
        m_bytes.append(b, 2);
    }
}

void TRecordWriter::String(const QString &Name, const QString &Value)
{
    PropName(Name);
    StringValue(Value);
}

void TRecordWriter::Ident(const QString &Name, const QString &Value)
{
    PropName(Name);
    m_bytes.append(char(vaIdent));
    Short(Value);
}

void TRecordWriter::Set(const QString &Name, const QStringList &Members)
{
    PropName(Name);
    m_bytes.append(char(vaSet));
    for (const QString &m : Members)
        Short(m);
    Short(QString());
}

void TRecordWriter::Float(const QString &Name, double Value)
{
    PropName(Name);
    m_bytes.append(char(vaDouble));
    quint64 bits;
    std::memcpy(&bits, &Value, 8);
    char b[8];
    qToLittleEndian(bits, b);
    m_bytes.append(b, 8);
}

void TRecordWriter::Binary(const QString &Name, const QByteArray &Value)
{
    PropName(Name);
    m_bytes.append(char(vaBinary));
    Raw32(int32_t(Value.size()));
    m_bytes.append(Value);
}

void TRecordWriter::List(const QString &Name, const QStringList &Strings)
{
    PropName(Name);
    m_bytes.append(char(vaList));
    for (const QString &s : Strings)
        StringValue(s);
    m_bytes.append(char(vaNull));
}

void TRecordWriter::Nil(const QString &Name)
{
    PropName(Name);
    m_bytes.append(char(vaNil));
}

void TRecordWriter::BeginCollection(const QString &Name)
{
    PropName(Name);
    m_bytes.append(char(vaCollection));
}

void TRecordWriter::BeginItem() { m_bytes.append(char(vaList)); }

void TRecordWriter::EndItem() { m_bytes.append(char(0)); } // the empty name ending its properties

void TRecordWriter::EndCollection() { m_bytes.append(char(vaNull)); }

QByteArray TRecordWriter::Finish()
{
    QByteArray out = m_bytes;
    out.append(char(0)); // end of the properties
    out.append(char(0)); // end of the (empty) list of children
    return out;
}
