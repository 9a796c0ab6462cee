// A save file as the serializer reads it. The game's builds named their library differently
// over the years, so any library name maps to the classes of SaveGraph.cs.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

sealed class AnyLibraryBinder : SerializationBinder
{
    // The libraries the file's save classes named, in order of first use.
    public readonly List<string> Libraries = new List<string>();

    public override Type BindToType(string assemblyName, string typeName)
    {
        Type type = typeof(SaveData).Assembly.GetType(typeName, false);
        if (type == null || !type.IsSerializable) return null; // the runtime's own types
        if (!Libraries.Contains(assemblyName)) Libraries.Add(assemblyName);
        return type;
    }
}

public static class SaveFile
{
    public static SaveData Read(byte[] bytes, out List<string> libraries)
    {
        var binder = new AnyLibraryBinder();
        var stream = new MemoryStream(bytes, false);
        object root = new BinaryFormatter { Binder = binder }.Deserialize(stream);
        if (stream.Position != stream.Length)
            throw new InvalidDataException((stream.Length - stream.Position) + " bytes after the end of the message");
        var save = root as SaveData;
        if (save == null)
            throw new InvalidDataException("the root is " + (root == null ? "null" : root.GetType().Name) + ", not SaveData");
        libraries = binder.Libraries;
        return save;
    }

    public static JsonObject Dump(string path)
    {
        List<string> libraries;
        SaveData save = Read(File.ReadAllBytes(path), out libraries);
        return GraphDump.Document(libraries, save);
    }
}
