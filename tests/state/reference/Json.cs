// A JSON document as a tree. Objects keep their members in order and numbers keep their text, so
// two dumps compare exactly. The other values are null, bool, string and List<object>.
using System.Collections.Generic;

public sealed class JsonObject
{
    public readonly List<KeyValuePair<string, object>> Members = new List<KeyValuePair<string, object>>();

    public JsonObject Add(string key, object value)
    {
        Members.Add(new KeyValuePair<string, object>(key, value));
        return this;
    }

    // The value under key, or null when there is none.
    public object Get(string key)
    {
        foreach (var member in Members)
            if (member.Key == key) return member.Value;
        return null;
    }
}

public sealed class JsonNumber
{
    public readonly string Text;
    public JsonNumber(string text) { Text = text; }
}
