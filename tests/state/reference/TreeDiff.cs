// The first place where two save dumps differ. Only format, libraries and root count (a dump may
// carry notes beside them), and a float compares by its bits alone, since its value text is
// only a reading aid.
using System;
using System.Collections.Generic;

public static class TreeDiff
{
    static readonly string[] ComparedKeys = { "format", "libraries", "root" };

    // null when the dumps agree, else "PATH: expected X, read Y".
    public static string FirstDifference(JsonObject expected, JsonObject read)
    {
        foreach (string key in ComparedKeys)
        {
            string found = First("$." + key, expected.Get(key), read.Get(key));
            if (found != null) return found;
        }
        return null;
    }

    static string First(string path, object expected, object read)
    {
        if (IsFloat(expected) && IsFloat(read))
            return Same((string)((JsonObject)expected).Get("bits"), (string)((JsonObject)read).Get("bits"), true)
                ? null : Differ(path, expected, read);
        var expectedObject = expected as JsonObject;
        var readObject = read as JsonObject;
        if (expectedObject != null && readObject != null) return FirstInObject(path, expectedObject, readObject);
        var expectedList = expected as List<object>;
        var readList = read as List<object>;
        if (expectedList != null && readList != null) return FirstInList(path, expectedList, readList);
        return Same(JsonText.Compact(expected), JsonText.Compact(read), false) ? null : Differ(path, expected, read);
    }

    static string FirstInObject(string path, JsonObject expected, JsonObject read)
    {
        int count = Math.Max(expected.Members.Count, read.Members.Count);
        for (int i = 0; i < count; i++)
        {
            string expectedKey = i < expected.Members.Count ? expected.Members[i].Key : "(none)";
            string readKey = i < read.Members.Count ? read.Members[i].Key : "(none)";
            if (expectedKey != readKey)
                return path + ": member " + i + " is " + readKey + ", expected " + expectedKey;
            string found = First(path + "." + expectedKey, expected.Members[i].Value, read.Members[i].Value);
            if (found != null) return found;
        }
        return null;
    }

    static string FirstInList(string path, List<object> expected, List<object> read)
    {
        for (int i = 0; i < Math.Min(expected.Count, read.Count); i++)
        {
            string found = First(path + "[" + i + "]", expected[i], read[i]);
            if (found != null) return found;
        }
        return expected.Count == read.Count ? null
            : path + ": " + read.Count + " elements, expected " + expected.Count;
    }

    static bool IsFloat(object value)
    {
        var obj = value as JsonObject;
        return obj != null && obj.Members.Count == 2 && obj.Get("bits") is string && obj.Get("value") is string;
    }

    static bool Same(string a, string b, bool ignoreCase)
    {
        return string.Equals(a, b, ignoreCase ? StringComparison.OrdinalIgnoreCase : StringComparison.Ordinal);
    }

    static string Differ(string path, object expected, object read)
    {
        return path + ": expected " + Shortened(expected) + ", read " + Shortened(read);
    }

    static string Shortened(object value)
    {
        string text = JsonText.Compact(value);
        return text.Length <= 200 ? text : text.Substring(0, 200) + "...";
    }
}
