// Writes the tree of Json.cs as the save dumps are laid out: two spaces a level, a container of
// scalars on one line, and strings in ASCII (every other character as a UTF-16 \u escape).
using System.Collections.Generic;
using System.Text;

public static class JsonText
{
    public static string Pretty(object value)
    {
        var text = new StringBuilder();
        Write(text, value, 0);
        return text.Append('\n').ToString();
    }

    // One line, for messages.
    public static string Compact(object value)
    {
        var text = new StringBuilder();
        Write(text, value, -1);
        return text.ToString();
    }

    public static string Quote(string s)
    {
        var text = new StringBuilder("\"");
        foreach (char c in s)
        {
            if (c == '"' || c == '\\') text.Append('\\').Append(c);
            else if (c < 0x20 || c > 0x7E) text.Append("\\u").Append(((int)c).ToString("x4"));
            else text.Append(c);
        }
        return text.Append('"').ToString();
    }

    static bool IsScalar(object value)
    {
        return !(value is JsonObject) && !(value is List<object>);
    }

    // depth < 0 writes everything on one line.
    static void Write(StringBuilder text, object value, int depth)
    {
        var obj = value as JsonObject;
        var list = value as List<object>;
        if (obj != null)
        {
            var items = new List<object>();
            foreach (var member in obj.Members) items.Add(member.Value);
            Container(text, '{', '}', items, depth, i => Quote(obj.Members[i].Key) + ": ");
        }
        else if (list != null) Container(text, '[', ']', list, depth, i => "");
        else text.Append(Scalar(value));
    }

    static void Container(StringBuilder text, char open, char close, List<object> items, int depth,
                          System.Func<int, string> label)
    {
        bool oneLine = depth < 0 || items.Count == 0 || items.TrueForAll(IsScalar);
        text.Append(open);
        for (int i = 0; i < items.Count; i++)
        {
            if (i > 0) text.Append(oneLine ? ", " : ",\n");
            else if (!oneLine) text.Append('\n');
            if (!oneLine) text.Append(' ', 2 * (depth + 1));
            text.Append(label(i));
            Write(text, items[i], oneLine ? -1 : depth + 1);
        }
        if (!oneLine) text.Append('\n').Append(' ', 2 * depth);
        text.Append(close);
    }

    static string Scalar(object value)
    {
        if (value == null) return "null";
        if (value is bool) return (bool)value ? "true" : "false";
        var number = value as JsonNumber;
        return number != null ? number.Text : Quote((string)value);
    }
}
