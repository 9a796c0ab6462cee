// The dump "nrbf-oracle/1" of a save graph, as a JSON tree: every record's members in the order
// the serializer writes them, arrays whole, a float as its bits, a date-time as the 64 bits the
// file holds.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Runtime.Serialization;

public static class GraphDump
{
    public const string Format = "nrbf-oracle/1";

    public static JsonObject Document(IEnumerable<string> libraries, SaveData root)
    {
        var names = new List<object>(libraries);
        return new JsonObject().Add("format", Format).Add("libraries", names).Add("root", Value(root));
    }

    static object Value(object value)
    {
        if (value == null || value is string || value is bool) return value;
        if (value is int) return Number((int)value);
        if (value is Enum) return Number(Convert.ToInt64(value));
        if (value is float) return Float((float)value);
        if (value is DateTime) return Date((DateTime)value);
        var array = value as Array;
        return array != null ? (object)Elements(array) : Record(value);
    }

    static JsonNumber Number(long n)
    {
        return new JsonNumber(n.ToString(CultureInfo.InvariantCulture));
    }

    static List<object> Elements(Array array)
    {
        var result = new List<object>();
        foreach (object element in array) result.Add(Value(element));
        return result;
    }

    static JsonObject Record(object record)
    {
        var result = new JsonObject();
        foreach (MemberInfo member in FormatterServices.GetSerializableMembers(record.GetType()))
            result.Add(member.Name, Value(((FieldInfo)member).GetValue(record)));
        return result;
    }

    static JsonObject Float(float f)
    {
        uint bits = BitConverter.ToUInt32(BitConverter.GetBytes(f), 0);
        return new JsonObject().Add("bits", "0x" + bits.ToString("X8"))
                               .Add("value", f.ToString("R", CultureInfo.InvariantCulture));
    }

    // The runtime keeps a date-time as the very bits the serializer reads and writes: ticks in
    // the low 62, the kind above them.
    static readonly FieldInfo DateBits =
        typeof(DateTime).GetField("_dateData", BindingFlags.Instance | BindingFlags.NonPublic)
        ?? typeof(DateTime).GetField("dateData", BindingFlags.Instance | BindingFlags.NonPublic);

    static JsonObject Date(DateTime t)
    {
        if (DateBits == null) throw new NotSupportedException("this runtime's DateTime has no dateData field");
        ulong raw = (ulong)DateBits.GetValue(t);
        long ticks = (long)(raw & 0x3FFFFFFFFFFFFFFFUL);
        string text = ticks <= DateTime.MaxValue.Ticks
            ? new DateTime(ticks).ToString("yyyy-MM-dd'T'HH:mm:ss.fffffff", CultureInfo.InvariantCulture)
            : "out-of-range";
        return new JsonObject().Add("raw", "0x" + raw.ToString("X16")).Add("kind", Number((long)(raw >> 62)))
                               .Add("ticks", Number(ticks)).Add("text", text);
    }
}
