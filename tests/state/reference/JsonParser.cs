// Reads a JSON document into the tree of Json.cs. Anything that is not JSON throws a
// FormatException naming the offset, so a damaged expectation is reported, never half-read.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

public sealed class JsonParser
{
    readonly string text;
    int pos;

    JsonParser(string text) { this.text = text; }

    public static object Parse(string text)
    {
        var parser = new JsonParser(text);
        object value = parser.Value();
        parser.SkipSpace();
        if (parser.pos != text.Length) throw parser.Error("text after the document");
        return value;
    }

    FormatException Error(string what)
    {
        return new FormatException("JSON offset " + pos + ": " + what);
    }

    void SkipSpace()
    {
        while (pos < text.Length && " \t\r\n".IndexOf(text[pos]) >= 0) pos++;
    }

    char Peek()
    {
        SkipSpace();
        if (pos == text.Length) throw Error("unexpected end");
        return text[pos];
    }

    void Expect(char c)
    {
        if (Peek() != c) throw Error("expected '" + c + "'");
        pos++;
    }

    bool Accept(char c)
    {
        if (Peek() != c) return false;
        pos++;
        return true;
    }

    object Value()
    {
        char c = Peek();
        if (c == '{') return Object();
        if (c == '[') return Array();
        if (c == '"') return String();
        if (c == '-' || char.IsDigit(c)) return Number();
        if (Word("true")) return true;
        if (Word("false")) return false;
        if (Word("null")) return null;
        throw Error("unexpected '" + c + "'");
    }

    bool Word(string word)
    {
        if (string.CompareOrdinal(text, pos, word, 0, word.Length) != 0) return false;
        pos += word.Length;
        return true;
    }

    JsonObject Object()
    {
        Expect('{');
        var result = new JsonObject();
        if (Accept('}')) return result;
        do
        {
            Peek();
            string key = String();
            Expect(':');
            result.Add(key, Value());
        } while (Accept(','));
        Expect('}');
        return result;
    }

    List<object> Array()
    {
        Expect('[');
        var result = new List<object>();
        if (Accept(']')) return result;
        do result.Add(Value()); while (Accept(','));
        Expect(']');
        return result;
    }

    JsonNumber Number()
    {
        int start = pos;
        while (pos < text.Length && "+-.eE0123456789".IndexOf(text[pos]) >= 0) pos++;
        string number = text.Substring(start, pos - start);
        double ignored;
        if (!double.TryParse(number, NumberStyles.Float, CultureInfo.InvariantCulture, out ignored))
            throw Error("bad number " + number);
        return new JsonNumber(number);
    }

    string String()
    {
        if (text[pos] != '"') throw Error("expected a string");
        pos++;
        var result = new StringBuilder();
        while (true)
        {
            if (pos == text.Length) throw Error("unterminated string");
            char c = text[pos++];
            if (c == '"') return result.ToString();
            if (c < 0x20) throw Error("control character in a string");
            result.Append(c == '\\' ? Escape() : c);
        }
    }

    char Escape()
    {
        if (pos == text.Length) throw Error("unterminated escape");
        char c = text[pos++];
        switch (c)
        {
            case '"': case '\\': case '/': return c;
            case 'b': return '\b';
            case 'f': return '\f';
            case 'n': return '\n';
            case 'r': return '\r';
            case 't': return '\t';
            case 'u': return Utf16Unit();
            default: throw Error("bad escape \\" + c);
        }
    }

    char Utf16Unit()
    {
        int unit;
        if (pos + 4 > text.Length
            || !int.TryParse(text.Substring(pos, 4), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture, out unit))
            throw Error("bad \\u escape");
        pos += 4;
        return (char)unit;
    }
}
