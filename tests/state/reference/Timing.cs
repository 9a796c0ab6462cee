// The serializer's own speed on one save: the mean time of one decode and one encode, in memory,
// after a warm-up that lets the runtime compile and cache what the loops use.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class Timing
{
    public static string Measure(byte[] file, int rounds)
    {
        var formatter = new BinaryFormatter { Binder = new AnyLibraryBinder() };
        var output = new MemoryStream();
        SaveData save = Decode(formatter, file, 1 + rounds / 10);
        Encode(formatter, save, output, 1 + rounds / 10);

        var clock = Stopwatch.StartNew();
        Decode(formatter, file, rounds);
        double decodeUs = Micros(clock, rounds);
        clock.Restart();
        Encode(formatter, save, output, rounds);
        double encodeUs = Micros(clock, rounds);
        return string.Format(CultureInfo.InvariantCulture, "encode_us={0:F3} decode_us={1:F3}", encodeUs, decodeUs);
    }

    static SaveData Decode(BinaryFormatter formatter, byte[] file, int rounds)
    {
        object root = null;
        for (int i = 0; i < rounds; i++) root = formatter.Deserialize(new MemoryStream(file, false));
        var save = root as SaveData;
        if (save == null) throw new InvalidDataException("the root is not SaveData");
        return save;
    }

    static void Encode(BinaryFormatter formatter, SaveData save, MemoryStream output, int rounds)
    {
        for (int i = 0; i < rounds; i++)
        {
            output.SetLength(0);
            formatter.Serialize(output, save);
        }
    }

    static double Micros(Stopwatch clock, int rounds)
    {
        return clock.Elapsed.TotalMilliseconds * 1000.0 / rounds;
    }
}
