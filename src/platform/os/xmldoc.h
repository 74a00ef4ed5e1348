#pragma once

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/exceptions.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <pugixml.hpp>

// XML documents of the program: project files, settings and access tables.
//
// The document keeps attributes in the order they were added (or read), so a
// file written by a form lists them in the form's order. Files are written as
// UTF-8 without a BOM, without an XML declaration and without indentation, in
// one line, and always through AtomicWriteFile. The root of a document read is
// its first element, so a file that begins with a declaration or a comment
// still loads.
//
// Node handles (IXMLNode, IXMLNodeList) are light values over the document's
// own nodes. They stay valid while the document lives and until it is cleared
// or loaded again. A node deleted from a list is kept (detached) until then, so
// a handle to it never dangles. Every operation on a null handle, other than
// IsNull() and the bool test, raises EXMLDocError.

LW_EXCEPTION_CLASS(EXMLDocError, Exception);

// The document's node kinds keep their unit's name (Xml::TNodeType) apart from
// the grid's TNodeType; their values are used everywhere unqualified.
namespace Xml {
enum TNodeType {
    ntReserved,
    ntElement,
    ntAttribute,
    ntText,
    ntCData,
    ntEntityRef,
    ntEntity,
    ntProcessingInstr,
    ntComment,
    ntDocument,
    ntDocType,
    ntDocFragment,
    ntNotation,
};
} // namespace Xml
using enum Xml::TNodeType;

class IXMLNodeList;

class IXMLNode
{
public:
    IXMLNode() = default;
    explicit IXMLNode(pugi::xml_node n) : m_node(n) {}

    bool IsNull() const { return !m_node; }
    explicit operator bool() const { return bool(m_node); }
    bool operator==(const IXMLNode &o) const { return m_node == o.m_node; }
    bool operator!=(const IXMLNode &o) const { return m_node != o.m_node; }

    // "#text", "#comment", "#cdata-section" and "#document" for the nodes
    // that have no name of their own, as the DOM names them.
    QString NodeName() const;
    Xml::TNodeType NodeType() const;

    // Element: the text of its direct text children, joined; other nodes:
    // their value. SetText on an element replaces its text children with one
    // text node (its child elements stay).
    QString Text() const;
    void SetText(const QString &Value);
    // The value of a text, comment, CDATA or processing-instruction node;
    // empty for an element.
    QString NodeValue() const;
    void SetNodeValue(const QString &Value);
    bool IsTextElement() const;

    // Attributes. Attribute() tells a missing attribute (nullopt) from an
    // empty one. Attributes() is the required read: a missing attribute raises
    // EConvertError, like the platform's conversion of a missing value.
    bool HasAttribute(const QString &Name) const;
    std::optional<QString> Attribute(const QString &Name) const;
    QString Attributes(const QString &Name) const;
    QString AttributeDef(const QString &Name, const QString &Default) const;
    // Setting an attribute that exists keeps its place; a new one goes last.
    void SetAttribute(const QString &Name, const QString &Value);
    bool RemoveAttribute(const QString &Name);
    // The attribute list in document order. AttributeName and AttributeValue
    // walk the list up to Index; AttributeList reads all of them in one pass.
    int AttributeCount() const;
    QString AttributeName(int Index) const;
    QString AttributeValue(int Index) const;
    std::vector<std::pair<QString, QString>> AttributeList() const;

    // Child nodes in document order: elements, text, comments.
    IXMLNodeList ChildNodes() const;
    bool HasChildNodes() const;
    // Appends (or, with Index >= 0, inserts) a new child element and returns it.
    IXMLNode AddChild(const QString &TagName, int Index = -1);
    IXMLNode ParentNode() const;
    IXMLNode NextSibling() const;
    IXMLNode PreviousSibling() const;

    pugi::xml_node Raw() const { return m_node; }

private:
    friend class IXMLNodeList;
    pugi::xml_node Checked() const;

    pugi::xml_node m_node;
};

class IXMLNodeList
{
public:
    IXMLNodeList() = default;
    explicit IXMLNodeList(pugi::xml_node parent) : m_parent(parent) {}

    int Count() const;
    // Raises EListError "List index out of bounds (i)" outside 0..Count-1.
    IXMLNode Get(int Index) const;
    IXMLNode operator[](int Index) const { return Get(Index); }
    IXMLNode First() const;
    IXMLNode Last() const;
    // The first child whose NodeName is Name; a null node when there is none.
    IXMLNode FindNode(const QString &Name) const;
    int IndexOf(const IXMLNode &Node) const;
    int IndexOf(const QString &Name) const;

    // Attaches Node (a node made by TXMLDocument::CreateNode, or one moved from
    // elsewhere in the same document) as the last child; returns its index.
    int Add(const IXMLNode &Node);
    void Insert(int Index, const IXMLNode &Node);
    // Removal detaches the node; handles to it stay valid.
    void Delete(int Index);
    int Delete(const QString &Name);
    int Remove(const IXMLNode &Node);
    void Clear();

    class iterator
    {
    public:
        iterator(pugi::xml_node n) : m_n(n) {}
        IXMLNode operator*() const { return IXMLNode(m_n); }
        iterator &operator++();
        bool operator!=(const iterator &o) const { return m_n != o.m_n; }
        bool operator==(const iterator &o) const { return m_n == o.m_n; }

    private:
        pugi::xml_node m_n;
    };
    iterator begin() const;
    iterator end() const { return iterator(pugi::xml_node()); }

private:
    pugi::xml_node Parent() const;
    pugi::xml_node Attach(const IXMLNode &Node) const;

    pugi::xml_node m_parent;
};

class TXMLDocument : public TComponent
{
public:
    explicit TXMLDocument(TComponent *AOwner = nullptr);
    ~TXMLDocument() override;
    LW_CLASSNAME(TXMLDocument)

    // Activating keeps what is loaded; deactivating empties the document.
    bool Active() const { return m_active; }
    void SetActive(bool Value);

    // Raises EXMLDocError naming the file, the parser's reason and the line
    // when the file cannot be read or parsed; the document is then empty.
    void LoadFromFile(const QString &FileName);
    void LoadFromXML(const QString &XML);
    void LoadFromXML(const QByteArray &XML);
    // One line, UTF-8, no BOM, no declaration; atomic (EFCreateError on failure).
    void SaveToFile(const QString &FileName, TWriteAccess Access = waKeep) const;
    void SaveToXML(QString &XML) const;
    QString SaveToXML() const;
    QByteArray SaveToBytes() const;

    // Deletes every node (the DOM's XML.Clear followed by Active := True).
    void Clear();

    // The document's first element (declarations and comments before it are
    // passed over); a null node for an empty document.
    IXMLNode DocumentElement() const;
    // The top-level nodes: root element, comments after it ...
    IXMLNodeList ChildNodes() const;
    IXMLNode Node() const;
    // Adds the root element; raises when the document already has one.
    IXMLNode AddChild(const QString &TagName);
    // A detached node (element, comment or text) to be added with
    // IXMLNodeList::Add. For a comment or text, NameOrData is its text.
    IXMLNode CreateNode(const QString &NameOrData, Xml::TNodeType NodeType = ntElement);
    IXMLNode CreateElement(const QString &TagName) { return CreateNode(TagName, ntElement); }

    QString FileName() const { return m_fileName; }
    // The last load's parse error: a number for its kind (0 when the load
    // succeeded) and the line (1-based) where it lies.
    int ParseErrorCode() const { return m_errorCode; }
    int ParseErrorLine() const { return m_errorLine; }

    pugi::xml_document &Raw() { return *m_doc; }

private:
    // Parses Data, in place when InPlace (Data then becomes the document's
    // text); false with the reason and offset of the first fault, the
    // document then empty.
    bool TryParse(QByteArray &Data, bool InPlace, QString &Reason, ptrdiff_t &Offset, pugi::xml_encoding &Encoding);
    // Parses a copy of Data; raises with the line and column of a fault.
    void Parse(const QByteArray &Data, const QString &Source);
    [[noreturn]] void Raise(const QByteArray &Data, pugi::xml_encoding Encoding, const QString &Source,
                            const QString &Reason, ptrdiff_t Offset);
    void Reset();

    std::unique_ptr<pugi::xml_document> m_doc;
    // The bytes a document parsed in place points into.
    QByteArray m_text;
    bool m_active = false;
    QString m_fileName;
    int m_errorCode = 0;
    int m_errorLine = 0;
};
