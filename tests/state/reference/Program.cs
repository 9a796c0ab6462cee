// The reference harness: Mono's own serializer reads the files the game writes, so the tests can
// tell whether the game's files are what that serializer makes of them.
using System;
using System.Globalization;
using System.IO;

static class Program
{
    const int Different = 1, Usage = 2, Failed = 3;

    static int Main(string[] args)
    {
        try
        {
            if (args.Length == 2 && args[0] == "read") return Read(args[1]);
            if (args.Length == 3 && args[0] == "check") return Check(args[1], args[2]);
            int rounds;
            if (args.Length == 3 && args[0] == "time" && int.TryParse(args[2], NumberStyles.None, CultureInfo.InvariantCulture, out rounds)
                && rounds > 0)
            {
                Console.WriteLine(Timing.Measure(File.ReadAllBytes(args[1]), rounds));
                return 0;
            }
            Console.Error.WriteLine("usage: Reference.exe read FILE.bin\n" +
                                    "       Reference.exe check FILE.bin EXPECTED.json\n" +
                                    "       Reference.exe time FILE.bin ROUNDS");
            return Usage;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("reference: " + e.GetType().Name + ": " + e.Message);
            return Failed;
        }
    }

    static int Read(string bin)
    {
        Console.Write(JsonText.Pretty(SaveFile.Dump(bin)));
        return 0;
    }

    static int Check(string bin, string expectedJson)
    {
        var expected = JsonParser.Parse(File.ReadAllText(expectedJson)) as JsonObject;
        if (expected == null) throw new InvalidDataException(expectedJson + " is not a JSON object");
        string difference = TreeDiff.FirstDifference(expected, SaveFile.Dump(bin));
        if (difference == null)
        {
            Console.WriteLine(bin + ": the graph of " + expectedJson);
            return 0;
        }
        Console.WriteLine(bin + " differs from " + expectedJson + " at " + difference);
        return Different;
    }
}
