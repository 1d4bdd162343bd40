/*
 * Holds the Spanish string table and looks its texts up by number, in the language of the
 * translators installed at the moment of the call. kStrings pairs each id with its Spanish source
 * text and, for some rows, a disambiguation. Table() indexes those rows once by id, and Text()
 * translates a row in the StringTable context. LoadResString, StringTableIds and FormatMessage
 * build on these for callers. Only row pointers are cached here, never a translated text, so a
 * language installed later shows at the next lookup.
 */
#include "res/string_table.h"

#include <QCoreApplication>
#include <QHash>

namespace rekol {
namespace {

// A text with what tells it apart from the same words used elsewhere
// (QT_TRANSLATE_NOOP3), where a translation needs other words for it.
struct Disambiguated {
    // The source text a translator is looked up by. It must be the exact bytes lupdate saw in the
    // QT_TRANSLATE_NOOP3 call, since a translation is found by matching the source text exactly.
    const char* text;
    // The disambiguation passed to QCoreApplication::translate. With it, two rows with the same
    // words, such as 1167 and 2161 ("Nombre"), can get different words in a translation.
    const char* comment;
};

// One row of the table: an id, its Spanish text and an optional disambiguation. Its two constexpr
// constructors let kStrings be a constexpr array written as brace pairs, whatever the second
// element is: a bare string from QT_TRANSLATE_NOOP or a {text, comment} pair from
// QT_TRANSLATE_NOOP3.
struct Entry {
    // Taken for QT_TRANSLATE_NOOP, which expands to the string itself, and for the untranslated
    // language row. `comment` keeps its nullptr default, so the lookup runs with no
    // disambiguation.
    constexpr Entry(int i, const char* t) : id(i), text(t) {}
    // Taken for QT_TRANSLATE_NOOP3, whose {text, comment} expansion brace-initializes a
    // Disambiguated. The two pointers are split into `text` and `comment` here, so code that reads
    // an Entry never sees the wrapper.
    constexpr Entry(int i, Disambiguated d) : id(i), text(d.text), comment(d.comment) {}

    // The number callers pass to LoadResString, and the key of Table(). QHash::insert replaces the
    // value of a key already present, so if an id appeared twice the later row would be the one
    // looked up.
    int id;
    // Points into a string literal, so it stays valid for the whole run. Text() passes it to
    // translate, which reads a source text as UTF-8, or decodes it with QString::fromUtf8 for the
    // language row.
    const char* text; // UTF-8
    // Null for every row built from a plain string; translate treats a null disambiguation as
    // none.
    const char* comment = nullptr;
};

// The translations of the table are those of this context; its Spanish
// texts are the source texts (QT_TRANSLATE_NOOP marks them for lupdate).
constexpr char kContext[] = "StringTable";

// The Spanish string table. String 1198 is the language code, data for the
// file's code page and other rules: it is the same in every language and is
// not marked for translation.
constexpr Entry kStrings[] = {
    {101, QT_TRANSLATE_NOOP("StringTable", "&Acerca de Rekol...")},
    {102, QT_TRANSLATE_NOOP("StringTable", "Enero")},
    {103, QT_TRANSLATE_NOOP("StringTable", "Febrero")},
    {104, QT_TRANSLATE_NOOP("StringTable", "Marzo")},
    {105, QT_TRANSLATE_NOOP("StringTable", "Abril")},
    {106, QT_TRANSLATE_NOOP("StringTable", "Mayo")},
    {107, QT_TRANSLATE_NOOP("StringTable", "Junio")},
    {108, QT_TRANSLATE_NOOP("StringTable", "Julio")},
    {109, QT_TRANSLATE_NOOP("StringTable", "Agosto")},
    {110, QT_TRANSLATE_NOOP("StringTable", "Septiembre")},
    {111, QT_TRANSLATE_NOOP("StringTable", "Octubre")},
    {112, QT_TRANSLATE_NOOP("StringTable", "Noviembre")},
    {113, QT_TRANSLATE_NOOP("StringTable", "Diciembre")},
    {114, QT_TRANSLATE_NOOP("StringTable", "Cambio de &Mes ( Informe Tardío )")},
    {1000, QT_TRANSLATE_NOOP("StringTable", "Entrar el Informe - %1")},
    {1001, QT_TRANSLATE_NOOP("StringTable", "Sin Informar en %1")},
    {1002, QT_TRANSLATE_NOOP("StringTable", "Escoger Archivo del Secretario")},
    {1003, QT_TRANSLATE_NOOP("StringTable", "Archivos 'Recoger' del Secretario (.k09)")},
    {1014, QT_TRANSLATE_NOOP("StringTable", "Horas")},
    {1019, QT_TRANSLATE_NOOP("StringTable", "Notas")},
    {1020, QT_TRANSLATE_NOOP("StringTable", "PAux")},
    {1023, QT_TRANSLATE_NOOP("StringTable", "Siervo Ministerial")},
    {1024, QT_TRANSLATE_NOOP("StringTable", "Anciano")},
    {1025, QT_TRANSLATE_NOOP("StringTable", "Otro Hermano")},
    {1026, QT_TRANSLATE_NOOP("StringTable", "Precursor Auxiliar")},
    {1027, QT_TRANSLATE_NOOP("StringTable", "Precursor Regular")},
    {1028, QT_TRANSLATE_NOOP("StringTable", "Auxiliar Indefinido")},
    {1029, QT_TRANSLATE_NOOP("StringTable", "Precursor Especial")},
    {1030, QT_TRANSLATE_NOOP("StringTable", "- AVISO -   Ya se tabuló el informe de %1 para %2.")},
    {1031, QT_TRANSLATE_NOOP("StringTable", "Cualquier cambio NO aparecerá en el informe de %1 a la Sucursal.")},
    {1032, QT_TRANSLATE_NOOP("StringTable", "Cualquier cambio aparecerá en el informe de %1 a la Sucursal.")},
    {1033, QT_TRANSLATE_NOOP("StringTable", "No hay suficiente espacio para notas.")},
    {1038, QT_TRANSLATE_NOOP("StringTable", "Sus archivos puestos al día se resguardaron en el archivo %1")},
    {1039, QT_TRANSLATE_NOOP("StringTable", "\n\nHaga Clic en 'Sí' para enviar e-mail del archivo .k19 a ")},
    {1040, QT_TRANSLATE_NOOP("StringTable", "Haga Clic en No para enviar el archivo al secretario más tarde.")},
    {1041, QT_TRANSLATE_NOOP("StringTable", ",\n\n       o\n\n")},
    {1042, QT_TRANSLATE_NOOP("StringTable", "Archivo de Recogidos")},
    {1043, QT_TRANSLATE_NOOP("StringTable", "archivo .k19 para")},
    {1058, QT_TRANSLATE_NOOP("StringTable", "Grupo")},
    {1059, QT_TRANSLATE_NOOP("StringTable",
            "Ayudas para usar Rekol\n\nObtenga del Secretario un archivo Grupo.k09 para el mes que va a recoger "
            "informes.  ")},
    {1060, QT_TRANSLATE_NOOP("StringTable",
            "Abra el archivo con Rekol (con un doble clic en el archivo o soltándolo sobre el icono de Rekol), o "
            "ejecute Rekol y use 'Descargar Listado del Secretario' para abrirlo.\n\n")},
    {1061, QT_TRANSLATE_NOOP("StringTable",
            "Le será más fácil si usa el teclado para entrar sus informes. Escriba las primeras dos o tres letras "
            "del apellido, use las flechas arriba y abajo para escoger el nombre y presione Entrar (Enter).\n\n")},
    {1062, QT_TRANSLATE_NOOP("StringTable",
            "Entre el informe terminando cada entrada con la tecla Entrar (Enter). Presione Entrar (Enter) después "
            "de la última entrada para regresar a la lista.\n\n")},
    {1063, QT_TRANSLATE_NOOP("StringTable",
            "Para entrar Notas, presione Alt-N o haga Clic en el botón de Notas. Finalice con la tecla Entrar "
            "(Enter).\n\nPara entrar un informe tardío use Alt-M o cambie el mes a entrar.\n\n")},
    {1064, QT_TRANSLATE_NOOP("StringTable",
            "Si tiene un módem o un programa de teléfono, puede usar el botón Marcar. Use el botón '> > >' para "
            "escoger los demás números de teléfono.\n\n")},
    {1065, QT_TRANSLATE_NOOP("StringTable",
            "Si configura el correo electrónico de Rekol con Ctrl+, (el servidor de correo de su proveedor, su "
            "dirección, usuario y contraseña), puede enviar sus resultados directamente desde el programa.\n\n")},
    {1066, QT_TRANSLATE_NOOP("StringTable",
            "De otro modo, tendrá que añadir el archivo .k19 manualmente a un correo electrónico (e-mail) o "
            "entregarlo personalmente al secretario.")},
    {1116, QT_TRANSLATE_NOOP("StringTable", "Total Publicadores")},
    {1167, QT_TRANSLATE_NOOP("StringTable", "Nombre")},
    {1168, QT_TRANSLATE_NOOP("StringTable", "Teléfono")},
    {1188, QT_TRANSLATE_NOOP("StringTable", "Informes %1")},
    {1194, QT_TRANSLATE_NOOP("StringTable", "Precursores Especiales NO aparecerán en el informe a la Sucursal.")},
    {1198, "esp"},
    {1231, QT_TRANSLATE_NOOP("StringTable",
            "Incapaz crear el archivo nuevo: %1.\nQuite el atributo 'solo lectura' del directorio / del archivo u "
            "obtenga el permiso de crear archivos en este directorio.")},
    {1232, QT_TRANSLATE_NOOP("StringTable", "El grupo tiene menos de 3 publicadores")},
    {1247, QT_TRANSLATE_NOOP("StringTable", "Lista para recoger informes")},
    {1415, QT_TRANSLATE_NOOP("StringTable", "Pubs")},
    {1416, QT_TRANSLATE_NOOP("StringTable", "Videos")},
    {1417, QT_TRANSLATE_NOOP("StringTable", "Horas")},
    {1418, QT_TRANSLATE_NOOP("StringTable", "R.V.s")},
    {1419, QT_TRANSLATE_NOOP("StringTable", "Cr.Bi.")},
    {1422, QT_TRANSLATE_NOOP("StringTable", "Por favor envíe su informe de %1. \nGracias.")},
    {1495, QT_TRANSLATE_NOOP("StringTable", "Participó durante el mes en alguna forma del ministerio")},
    {1500, QT_TRANSLATE_NOOP("StringTable", "Particip.")},
    // Files that lie outside the group file format.
    {2001, QT_TRANSLATE_NOOP("StringTable",
            "El archivo %1 no es un listado válido del secretario: indica %2 publicadores (como máximo 127).\nEl "
            "archivo no se abrió.")},
    {2002, QT_TRANSLATE_NOOP("StringTable",
            "El archivo %1 no es un listado válido del secretario: indica el mes número %2 (de 0 a 11).\nEl "
            "archivo no se abrió.")},
    {2003, QT_TRANSLATE_NOOP("StringTable", "Configurar correo electrónico...")},
    // A group file whose reading failed half-way.
    {2004, QT_TRANSLATE_NOOP("StringTable", "No se pudo leer el archivo %1:\n%2.")},
    // A group or settings file that is not a regular file (a FIFO, a folder).
    {2005, QT_TRANSLATE_NOOP("StringTable", "%1 es %2, no un archivo normal.\nNo se abrió.")},
    // The preview's line once a print job is with the printer.
    {2030, QT_TRANSLATE_NOOP("StringTable", "Enviado a %1 (%2 páginas)")},
    {2031, QT_TRANSLATE_NOOP("StringTable", "Enviado a %1 (1 página)")},
    // A publisher's history, the month's summary, the export.
    {2100, QT_TRANSLATE_NOOP("StringTable", "Historial del publicador…")},
    {2101, QT_TRANSLATE_NOOP("StringTable", "Resumen del mes")},
    {2102, QT_TRANSLATE_NOOP("StringTable", "Exportar a hoja de cálculo…")},
    {2103, QT_TRANSLATE_NOOP("StringTable", "Historial - %1")},
    {2104, QT_TRANSLATE_NOOP("StringTable", "Mes")},
    {2105, QT_TRANSLATE_NOOP("StringTable", "Crédito")},
    {2106, QT_TRANSLATE_NOOP("StringTable", "Tardío")},
    {2107, QT_TRANSLATE_NOOP("StringTable", "Sí")},
    {2108, QT_TRANSLATE_NOOP("StringTable", "No")},
    {2109, QT_TRANSLATE_NOOP("StringTable", "Activo: participó en cada uno de los seis meses anteriores a %1.")},
    {2110, QT_TRANSLATE_NOOP("StringTable", "Irregular: participó en %2 de los seis meses anteriores a %1.")},
    {2111, QT_TRANSLATE_NOOP("StringTable", "Inactivo: no participó en ninguno de los seis meses anteriores a %1.")},
    {2112, QT_TRANSLATE_NOOP("StringTable", "Cerrar")},
    {2113, QT_TRANSLATE_NOOP("StringTable", "&Copiar")},
    {2114, QT_TRANSLATE_NOOP("StringTable", "Resumen del mes - %1")},
    {2115, QT_TRANSLATE_NOOP("StringTable", "Publicadores")},
    {2116, QT_TRANSLATE_NOOP("StringTable", "Han informado")},
    {2117, QT_TRANSLATE_NOOP("StringTable", "Sin informar")},
    {2118, QT_TRANSLATE_NOOP("StringTable", "Participaron en el ministerio")},
    {2119, QT_TRANSLATE_NOOP("StringTable", "Precursores auxiliares")},
    {2120, QT_TRANSLATE_NOOP("StringTable", "Precursores regulares")},
    {2121, QT_TRANSLATE_NOOP("StringTable", "Precursores especiales")},
    {2122, QT_TRANSLATE_NOOP("StringTable", "Horas de precursores auxiliares")},
    {2123, QT_TRANSLATE_NOOP("StringTable", "Horas de precursores regulares")},
    {2124, QT_TRANSLATE_NOOP("StringTable", "Horas de precursores especiales")},
    {2125, QT_TRANSLATE_NOOP("StringTable", "Horas de crédito")},
    {2126, QT_TRANSLATE_NOOP("StringTable", "Cursos bíblicos")},
    {2127, QT_TRANSLATE_NOOP("StringTable", "Exportar a hoja de cálculo")},
    {2128, QT_TRANSLATE_NOOP("StringTable", "Hojas de cálculo (.csv)")},
    {2129, QT_TRANSLATE_NOOP("StringTable", "No se pudo guardar el archivo %1:\n%2")},
    {2140, QT_TRANSLATE_NOOP("StringTable", "&Mes")},
    {2141, QT_TRANSLATE_NOOP("StringTable", "&Año de servicio")},
    {2142, QT_TRANSLATE_NOOP("StringTable", "Año de servicio %1")},
    {2143, QT_TRANSLATE_NOOP("StringTable", "no disponible")},
    {2144, QT_TRANSLATE_NOOP("StringTable", "%1,%2")},
    {2145, QT_TRANSLATE_NOOP("StringTable", "Han\ninformado")},
    {2146, QT_TRANSLATE_NOOP("StringTable", "Horas de\nprecursores\nauxiliares")},
    {2147, QT_TRANSLATE_NOOP("StringTable", "Horas de\nprecursores\nregulares")},
    {2148, QT_TRANSLATE_NOOP("StringTable", "Horas de\nprecursores\nespeciales")},
    {2149, QT_TRANSLATE_NOOP("StringTable", "Cursos\nbíblicos")},
    {2150, QT_TRANSLATE_NOOP("StringTable", "Cursos por\npublicador")},
    {2151, QT_TRANSLATE_NOOP("StringTable", "Horas por\nprecursor\nauxiliar")},
    {2152, QT_TRANSLATE_NOOP("StringTable", "Horas por\nprecursor\nregular")},
    {2153, QT_TRANSLATE_NOOP("StringTable", "Horas por\nprecursor\nespecial")},
    {2154, QT_TRANSLATE_NOOP("StringTable", "Los promedios son por publicador que informó en el mes; los de horas, por precursor de esa clase que informó.")},
    // A month not reported: in the history, and the mark in the list.
    {2155, QT_TRANSLATE_NOOP("StringTable", "sin informe")},
    {2156, QT_TRANSLATE_NOOP("StringTable", "sin informe de %1")},
    // The export's header row and its words.
    {2160, QT_TRANSLATE_NOOP("StringTable", "Apellido")},
    {2161, QT_TRANSLATE_NOOP3("StringTable", "Nombre", "the first name, beside the last name")},
    {2162, QT_TRANSLATE_NOOP("StringTable", "Participó")},
    {2163, QT_TRANSLATE_NOOP("StringTable", "Horas")},
    {2164, QT_TRANSLATE_NOOP("StringTable", "Crédito")},
    {2165, QT_TRANSLATE_NOOP("StringTable", "Cursos bíblicos")},
    {2166, QT_TRANSLATE_NOOP("StringTable", "Precursor auxiliar")},
    {2167, QT_TRANSLATE_NOOP("StringTable", "Tardío")},
    {2168, QT_TRANSLATE_NOOP("StringTable", "Nota")},
    {2169, QT_TRANSLATE_NOOP("StringTable", "Actividad")},
    {2170, QT_TRANSLATE_NOOP("StringTable", "Informó")},
    {2171, QT_TRANSLATE_NOOP("StringTable", "activo")},
    {2172, QT_TRANSLATE_NOOP("StringTable", "irregular")},
    {2173, QT_TRANSLATE_NOOP("StringTable", "inactivo")},
    // What a screen reader calls the lists, which show no label.
    {2200, QT_TRANSLATE_NOOP("StringTable", "Publicadores")},
    {2201, QT_TRANSLATE_NOOP("StringTable", "Mes del informe")},
    // Saving as reports are entered, and what to do when a save cannot be.
    {2300, QT_TRANSLATE_NOOP("StringTable",
            "Otro programa tiene abierto este grupo para escribir en él:\n%1\n\nRekol lo abre solo para leer: "
            "no se pueden entrar informes y no se guardará nada en él. Para entrar informes, cierre aquel "
            "programa y vuelva a abrir el archivo.")},
    {2301, QT_TRANSLATE_NOOP("StringTable",
            "Este grupo está abierto solo para leer: otro programa tiene abierto su archivo para escribir en "
            "él, y un informe entrado aquí no se guardaría.\n%1\n\nCierre aquel programa y vuelva a abrir el "
            "archivo con \"Descargar Listado del Secretario\".")},
    {2302, QT_TRANSLATE_NOOP("StringTable", "(sin guardar)")},
    {2303, QT_TRANSLATE_NOOP("StringTable", "(solo lectura)")},
    {2304, QT_TRANSLATE_NOOP("StringTable",
            "Otro programa cambió el archivo %1 desde que Rekol lo leyó (quizá se copió encima un listado "
            "nuevo del secretario). Rekol no lo sobrescribe sin preguntar.\n\n"
            "\"Guardar lo mío como copia…\": guarda el grupo de esta ventana, con sus informes, en otro "
            "archivo y sigue con ese archivo; el archivo cambiado queda como está.\n"
            "\"Cargar el archivo cambiado\": lee el archivo cambiado; los informes entrados aquí desde que se "
            "guardó por última vez se pierden, salvo que antes los guarde como copia.\n"
            "\"Cancelar\": no guarda nada ahora; se volverá a preguntar al guardar otra vez.")},
    {2305, QT_TRANSLATE_NOOP("StringTable", "Guardar lo mío como copia…")},
    {2306, QT_TRANSLATE_NOOP("StringTable", "Cargar el archivo cambiado")},
    {2307, QT_TRANSLATE_NOOP("StringTable", "Cancelar")},
    {2308, QT_TRANSLATE_NOOP("StringTable",
            "No se pudo guardar el archivo %1: los informes entrados desde que se guardó por última vez "
            "están solo en esta ventana.\n\n"
            "\"Guardar una copia…\": los guarda en otro archivo y luego abre el grupo elegido.\n"
            "\"Abrir sin guardar\": abre el grupo elegido; esos informes se pierden.\n"
            "\"Cancelar\": sigue con este grupo.")},
    {2309, QT_TRANSLATE_NOOP("StringTable", "Guardar una copia…")},
    {2310, QT_TRANSLATE_NOOP("StringTable", "Abrir sin guardar")},
    {2311, QT_TRANSLATE_NOOP("StringTable",
            "No se pudo guardar el archivo %1: los informes entrados desde que se guardó por última vez "
            "están solo en esta ventana.\n\n"
            "\"Guardar una copia…\": los guarda en otro archivo y sale.\n"
            "\"Salir sin guardar\": sale; esos informes se pierden.\n"
            "\"Cancelar\": vuelve a la ventana.")},
    {2312, QT_TRANSLATE_NOOP("StringTable", "Salir sin guardar")},
    {2313, QT_TRANSLATE_NOOP("StringTable", "No se encontró el archivo %1.")},
    {2314, QT_TRANSLATE_NOOP("StringTable", "Abrir otro archivo…")},
    {2315, QT_TRANSLATE_NOOP("StringTable", "Guardar una copia del grupo")},
    {2316, QT_TRANSLATE_NOOP("StringTable", "%1 (copia)")},
    {2317, QT_TRANSLATE_NOOP("StringTable", "%1 (copia %2)")},
    {2318, QT_TRANSLATE_NOOP("StringTable", "No se puede guardar la copia en ese archivo:\n%1")},
    // The lock on the group file, where none can be had.
    {2340, QT_TRANSLATE_NOOP("StringTable",
            "Rekol no puede impedir que otro programa escriba en %1 a la vez: no se puede bloquear su "
            "carpeta (%2).")},
    {2341, QT_TRANSLATE_NOOP("StringTable",
            "%1\n\nRekol abre este grupo solo para leer: no se pueden entrar informes y no se guardará "
            "nada en él.")},
    // Reports the group file could not take when the program had to end, and
    // a report left unfinished, kept for the next start.
    {2800, QT_TRANSLATE_NOOP("StringTable",
            "Se recuperaron %1 informes sin guardar de este grupo: Rekol tuvo que cerrarse sin poder "
            "escribirlos en su archivo y los guardó en la copia de recuperación %2.")},
    {2801, QT_TRANSLATE_NOOP("StringTable",
            "Se recuperó %1 informe sin guardar de este grupo: Rekol tuvo que cerrarse sin poder "
            "escribirlo en su archivo y lo guardó en la copia de recuperación %2.")},
    {2802, QT_TRANSLATE_NOOP("StringTable",
            "\"Abrir la copia\": esta ventana sigue con el grupo de la copia, que se guarda en el archivo "
            "del grupo.\n"
            "\"Descartar la copia\": la borra; lo que tiene de más se pierde.\n"
            "\"Conservar la copia\": la deja como está; se volverá a ofrecer al abrir este grupo.")},
    {2803, QT_TRANSLATE_NOOP("StringTable", "Abrir la copia")},
    {2804, QT_TRANSLATE_NOOP("StringTable", "Descartar la copia")},
    {2805, QT_TRANSLATE_NOOP("StringTable", "Conservar la copia")},
    {2806, QT_TRANSLATE_NOOP("StringTable",
            "No se pudo guardar el archivo %1: los informes sin guardar quedaron en la copia de "
            "recuperación %2, que se ofrecerá la próxima vez que se abra este grupo.")},
    {2807, QT_TRANSLATE_NOOP("StringTable",
            "No se pudo guardar el archivo %1 ni una copia de recuperación: los informes sin guardar se "
            "perdieron.\n%2")},
    {2808, QT_TRANSLATE_NOOP("StringTable", "¿Continuar el informe sin terminar de %1 (%2)?")},
    {2809, QT_TRANSLATE_NOOP("StringTable", "No se pudo guardar el informe sin terminar de %1:\n%2")},
    {2810, QT_TRANSLATE_NOOP("StringTable", "No, descartarlo")},
    {2811, QT_TRANSLATE_NOOP("StringTable", "Más tarde")},
    // The journal of changes, undo and redo, the copies kept before a session.
    {3000, QT_TRANSLATE_NOOP("StringTable", "No hay ningún cambio que deshacer.")},
    {3001, QT_TRANSLATE_NOOP("StringTable", "No hay ningún cambio que rehacer.")},
    {3002, QT_TRANSLATE_NOOP("StringTable",
            "El archivo se restauró de una copia el %1: los cambios de antes no se pueden deshacer.")},
    {3003, QT_TRANSLATE_NOOP("StringTable",
            "El registro %1 (%2) del archivo ya no es el que escribió Rekol: otro programa lo cambió después, o "
            "el archivo es una lista nueva del secretario. No se cambió nada.")},
    {3004, QT_TRANSLATE_NOOP("StringTable",
            "El archivo ya no tiene el registro %1 (%2): es una lista nueva del secretario u otro grupo. No se "
            "cambió nada.")},
    {3005, QT_TRANSLATE_NOOP("StringTable",
            "Las notas del archivo ya no son las que escribió Rekol: otro programa las cambió después. No se "
            "cambió nada.")},
    {3006, QT_TRANSLATE_NOOP("StringTable", "¿Deshacer el informe de %1 de %2?")},
    {3007, QT_TRANSLATE_NOOP("StringTable", "¿Rehacer el informe de %1 de %2?")},
    {3008, QT_TRANSLATE_NOOP("StringTable", "¿Deshacer el cambio de %1?")},
    {3009, QT_TRANSLATE_NOOP("StringTable", "¿Rehacer el cambio de %1?")},
    {3010, QT_TRANSLATE_NOOP("StringTable", "las notas del grupo")},
    {3011, QT_TRANSLATE_NOOP("StringTable", "sin informe")},
    {3012, QT_TRANSLATE_NOOP("StringTable", "participó")},
    {3013, QT_TRANSLATE_NOOP("StringTable", "no participó")},
    {3014, QT_TRANSLATE_NOOP("StringTable", "%1 h")},
    {3015, QT_TRANSLATE_NOOP("StringTable", "1 estudio")},
    {3016, QT_TRANSLATE_NOOP("StringTable", "%1 estudios")},
    {3017, QT_TRANSLATE_NOOP("StringTable", "nota «%1»")},
    {3018, QT_TRANSLATE_NOOP("StringTable", "%1 → %2")},
    {3019, QT_TRANSLATE_NOOP("StringTable", "%1: %2")},
    {3020, QT_TRANSLATE_NOOP("StringTable", "se restauró la copia %1")},
    {3021, QT_TRANSLATE_NOOP("StringTable", "el cambio %1 no llegó al archivo")},
    {3022, QT_TRANSLATE_NOOP("StringTable",
            "No se pudo escribir en el registro de cambios %1: los cambios de ahora no se podrán deshacer.")},
    {3023, QT_TRANSLATE_NOOP("StringTable", "No se pudo leer el registro de cambios %1.")},
    {3024, QT_TRANSLATE_NOOP("StringTable",
            "El registro de cambios %1 tiene %2 líneas cortadas o dañadas; no se tienen en cuenta.")},
    {3025, QT_TRANSLATE_NOOP("StringTable", "No se pudo guardar una copia de %1 tal como se abrió.")},
    {3026, QT_TRANSLATE_NOOP("StringTable", "No se pudo leer la copia %1: no se cambió nada.")},
    // Replies read from the mailbox.
    {3300, QT_TRANSLATE_NOOP("StringTable", "No se pudieron leer las respuestas del buzón %1.")},
    {3301, QT_TRANSLATE_NOOP("StringTable",
            "No hay ningún buzón para leer respuestas: escriba su dirección (imaps://…) en la sección [Imap] de "
            "la configuración.")},
    {3310, QT_TRANSLATE_NOOP("StringTable", "Leer respuestas del buzón (IMAP)")},
    {3311, QT_TRANSLATE_NOOP("StringTable", "Ser&vidor del buzón:")},
    {3312, QT_TRANSLATE_NOOP("StringTable", "imaps://servidor/INBOX")},
    {3313, QT_TRANSLATE_NOOP("StringTable", "Usuar&io del buzón:")},
    {3314, QT_TRANSLATE_NOOP("StringTable", "Contraseña del buzó&n:")},
    {3315, QT_TRANSLATE_NOOP("StringTable", "Conectar sin cifrar (Security=none)")},
    {3316, QT_TRANSLATE_NOOP("StringTable", "&Probar")},
    {3317, QT_TRANSLATE_NOOP("StringTable", "Conectando con el buzón %1…")},
    {3318, QT_TRANSLATE_NOOP("StringTable", "El buzón tiene %1 mensajes.")},
    {3319, QT_TRANSLATE_NOOP("StringTable", "No se pudo abrir el buzón: %1")},
    {3320, QT_TRANSLATE_NOOP("StringTable", "Escriba primero el servidor del buzón.")},
    {3321, QT_TRANSLATE_NOOP("StringTable", "se canceló")},
    {3322, QT_TRANSLATE_NOOP("StringTable", "Respuestas")},
    {3323, QT_TRANSLATE_NOOP("StringTable", "Publicador")},
    {3324, QT_TRANSLATE_NOOP("StringTable", "Propone")},
    {3325, QT_TRANSLATE_NOOP("StringTable", "Estado")},
    {3326, QT_TRANSLATE_NOOP("StringTable", "Avisos")},
    {3327, QT_TRANSLATE_NOOP("StringTable", "sin asignar")},
    {3328, QT_TRANSLATE_NOOP("StringTable", "nuevo")},
    {3329, QT_TRANSLATE_NOOP("StringTable", "ya informado con otras cifras")},
    {3330, QT_TRANSLATE_NOOP("StringTable", "igual a lo guardado")},
    {3331, QT_TRANSLATE_NOOP("StringTable", "no entendida")},
    {3332, QT_TRANSLATE_NOOP("StringTable", "anterior")},
    {3333, QT_TRANSLATE_NOOP("StringTable", "guardada")},
    {3334, QT_TRANSLATE_NOOP("StringTable", "omitida")},
    {3335, QT_TRANSLATE_NOOP("StringTable", "participó")},
    {3336, QT_TRANSLATE_NOOP("StringTable", "no participó")},
    {3337, QT_TRANSLATE_NOOP("StringTable", "%1 horas")},
    {3338, QT_TRANSLATE_NOOP("StringTable", "%1 estudios")},
    {3339, QT_TRANSLATE_NOOP("StringTable", "nota: %1")},
    {3340, QT_TRANSLATE_NOOP("StringTable", "%1 ya informó otras cifras para %2. ¿Guardar en su lugar las de la respuesta (%3)?")},
    {3341, QT_TRANSLATE_NOOP("StringTable", "&Guardar (Intro)")},
    {3342, QT_TRANSLATE_NOOP("StringTable", "&Cambiar… (Espacio)")},
    {3343, QT_TRANSLATE_NOOP("StringTable", "&Omitir (Supr)")},
    {3344, QT_TRANSLATE_NOOP("StringTable", "&Asignar… (F2)")},
    {3345, QT_TRANSLATE_NOOP("StringTable", "Asignar la respuesta")},
    {3346, QT_TRANSLATE_NOOP("StringTable", "¿De quién es la respuesta de %1?")},
    {3347, QT_TRANSLATE_NOOP("StringTable", "Esta respuesta no propone cifras que guardar: escriba el informe con Espacio.")},
    {3348, QT_TRANSLATE_NOOP("StringTable", "Asigne primero la respuesta a un publicador (F2).")},
    {3349, QT_TRANSLATE_NOOP("StringTable", "Leer respuestas")},
    {3350, QT_TRANSLATE_NOOP("StringTable", "Leyendo las respuestas del buzón…")},
    {3351, QT_TRANSLATE_NOOP("StringTable", "Leyendo la respuesta %1 de %2…")},
    {3352, QT_TRANSLATE_NOOP("StringTable", "No hay respuestas en el buzón desde el principio de %1.")},
    {3353, QT_TRANSLATE_NOOP("StringTable", "De: %1, %2. Asunto: %3")},
    {3400, QT_TRANSLATE_NOOP("StringTable", "&Archivo")},
    {3401, QT_TRANSLATE_NOOP("StringTable", "I&nformes")},
    {3402, QT_TRANSLATE_NOOP("StringTable", "&Correo")},
    {3403, QT_TRANSLATE_NOOP("StringTable", "Ay&uda")},
    {3410, QT_TRANSLATE_NOOP("StringTable", "Entra el informe del publicador escogido (Entrar)")},
    {3411, QT_TRANSLATE_NOOP("StringTable", "Abre el archivo del grupo (.k09) que le dio el secretario")},
    {3412, QT_TRANSLATE_NOOP("StringTable", "Muestra la lista para recoger los informes del mes y la imprime")},
    {3413, QT_TRANSLATE_NOOP("StringTable", "Envía al secretario el archivo de resultados (.k19) por correo electrónico")},
    {3414, QT_TRANSLATE_NOOP("StringTable", "Marca el número de teléfono mostrado")},
    {3415, QT_TRANSLATE_NOOP("StringTable", "Muestra el siguiente número de teléfono del publicador")},
    {3416, QT_TRANSLATE_NOOP("StringTable", "Muestra la ayuda")},
    {3417, QT_TRANSLATE_NOOP("StringTable", "Guarda el grupo y cierra Rekol")},
    {3418, QT_TRANSLATE_NOOP("StringTable", "Envía un recordatorio por correo electrónico al publicador escogido")},
    {3419, QT_TRANSLATE_NOOP("StringTable", "Muestra el recordatorio antes de enviarlo")},
    // Month names inside a sentence ("el informe de marzo").
    {3040, QT_TRANSLATE_NOOP("StringTable", "enero")},
    {3041, QT_TRANSLATE_NOOP("StringTable", "febrero")},
    {3042, QT_TRANSLATE_NOOP("StringTable", "marzo")},
    {3043, QT_TRANSLATE_NOOP("StringTable", "abril")},
    {3044, QT_TRANSLATE_NOOP("StringTable", "mayo")},
    {3045, QT_TRANSLATE_NOOP("StringTable", "junio")},
    {3046, QT_TRANSLATE_NOOP("StringTable", "julio")},
    {3047, QT_TRANSLATE_NOOP("StringTable", "agosto")},
    {3048, QT_TRANSLATE_NOOP("StringTable", "septiembre")},
    {3049, QT_TRANSLATE_NOOP("StringTable", "octubre")},
    {3050, QT_TRANSLATE_NOOP("StringTable", "noviembre")},
    {3051, QT_TRANSLATE_NOOP("StringTable", "diciembre")},
    // Undo, redo, the list of changes and the kept copies in the main window.
    {3100, QT_TRANSLATE_NOOP("StringTable", "Deshacer")},
    {3101, QT_TRANSLATE_NOOP("StringTable", "Rehacer")},
    {3102, QT_TRANSLATE_NOOP("StringTable", "Cambios…")},
    {3104, QT_TRANSLATE_NOOP("StringTable",
            "¿Restaurar la copia %1?\n\nEl archivo %2 tal como está ahora se guarda antes como una copia más.")},
    // The activity once the report month counts, and its changes month by month.
    {3250, QT_TRANSLATE_NOOP("StringTable", "Activo: participó en cada uno de los seis meses hasta %1 inclusive.")},
    {3251, QT_TRANSLATE_NOOP("StringTable", "Irregular: participó en %2 de los seis meses hasta %1 inclusive.")},
    {3252, QT_TRANSLATE_NOOP("StringTable", "Inactivo: no participó en ninguno de los seis meses hasta %1 inclusive.")},
    {3253, QT_TRANSLATE_NOOP("StringTable", "pasó a irregular")},
    {3254, QT_TRANSLATE_NOOP("StringTable", "pasó a inactivo")},
    {3255, QT_TRANSLATE_NOOP("StringTable", "volvió a estar activo")},
    // The list of changes and the copies kept before a session.
    {3125, QT_TRANSLATE_NOOP("StringTable", "Cambios")},
    {3126, QT_TRANSLATE_NOOP("StringTable", "Restaurar una copia anterior…")},
    {3127, QT_TRANSLATE_NOOP("StringTable", "Fecha")},
    {3128, QT_TRANSLATE_NOOP("StringTable", "Nº")},
    {3129, QT_TRANSLATE_NOOP("StringTable", "Publicador")},
    {3130, QT_TRANSLATE_NOOP("StringTable", "Cambio")},
    {3131, QT_TRANSLATE_NOOP("StringTable", "Estado")},
    {3132, QT_TRANSLATE_NOOP("StringTable", "deshecho")},
    {3133, QT_TRANSLATE_NOOP("StringTable", "rehecho")},
    {3134, QT_TRANSLATE_NOOP("StringTable", "no llegó al archivo")},
    {3135, QT_TRANSLATE_NOOP("StringTable", "copia anterior puesta de nuevo (%1)")},
    {3136, QT_TRANSLATE_NOOP("StringTable", "Todavía no hay cambios guardados en este grupo.")},
    {3137, QT_TRANSLATE_NOOP("StringTable", "&Abrir el informe")},
    {3138, QT_TRANSLATE_NOOP("StringTable", "&Deshacer el último cambio")},
    // Day, month (as inside a sentence), year, hour.
    {3139, QT_TRANSLATE_NOOP("StringTable", "%1 de %2 de %3, %4")},
    {3140, QT_TRANSLATE_NOOP("StringTable", "Con informe")},
    {3141, QT_TRANSLATE_NOOP("StringTable", "%1 de %2")},
    {3142, QT_TRANSLATE_NOOP("StringTable", "no se puede leer")},
    {3143, QT_TRANSLATE_NOOP("StringTable", "No hay copias anteriores de este grupo.")},
    {3144, QT_TRANSLATE_NOOP("StringTable", "&Restaurar")},
    // The reminders sent and the round of reminders: %1 a list, a name or a
    // day of the month, %2 a reason or a month.
    {3200, QT_TRANSLATE_NOOP("StringTable", "No se pudo anotar el recordatorio en %1.")},
    {3201, QT_TRANSLATE_NOOP("StringTable", "Puede responder a este correo con sus cifras, por ejemplo: Horas: 10, Estudios: 2")},
    {3202, QT_TRANSLATE_NOOP("StringTable", "Recordar a todos los que faltan")},
    {3203, QT_TRANSLATE_NOOP("StringTable", "Se enviará un recordatorio a:\n%1")},
    {3204, QT_TRANSLATE_NOOP("StringTable", "Sin dirección de correo electrónico:\n%1")},
    {3205, QT_TRANSLATE_NOOP("StringTable", "Ya recordados en las últimas 24 horas (no se incluyen; el botón de recordatorio los recuerda uno a uno):\n%1")},
    {3206, QT_TRANSLATE_NOOP("StringTable", "¿Enviar los recordatorios?")},
    {3207, QT_TRANSLATE_NOOP("StringTable", "No hay nadie a quien enviar un recordatorio.")},
    {3208, QT_TRANSLATE_NOOP("StringTable", "Recordatorios enviados:\n%1")},
    {3209, QT_TRANSLATE_NOOP("StringTable", "No enviados:\n%1")},
    {3210, QT_TRANSLATE_NOOP("StringTable", "%1 (%2)")},
    {3211, QT_TRANSLATE_NOOP("StringTable", "recordado el %1 de %2")},
    // Where the credit hours go; the credit rule in the help (%1 the most
    // hours and credit together, %2 and %3 where '*' counts in the note, %4
    // the credit '*' keeps, %5 where '!' counts, %6 the most credit).
    {3500, QT_TRANSLATE_NOOP("StringTable", "Las horas de crédito van al principio de la nota, p. ej. «10 LDC»")},
    {3501, QT_TRANSLATE_NOOP("StringTable",
            "Horas de crédito de un precursor regular: escríbalas al principio de la nota (Alt-N), p. ej. «10 LDC»; "
            "la ventana del informe las muestra debajo de las horas. Las horas y el crédito juntos no pasan de %1: si pasan, el "
            "crédito se reduce a lo que falta hasta %1, y con %1 horas o más no queda crédito. Un «*» en la nota, "
            "del carácter %2 al %3 (p. ej. «10* LDC»), guarda hasta %4 horas de crédito aunque la suma pase de %1. "
            "Un «!» entre los primeros %5 caracteres de la nota (p. ej. «70! LDC») quita esos límites: el crédito "
            "llega hasta %6.\n\n")},
    // The first start: the demo group, or a file of the user's own.
    {3510, QT_TRANSLATE_NOOP("StringTable",
            "Bienvenido a Rekol. Todavía no ha abierto ningún grupo.\n\nPara probar el programa, abra el grupo de "
            "demostración: se guarda en la carpeta %1, donde encontrará también los resultados y lo que exporte. "
            "Para recoger los informes de su grupo, abra el archivo .k09 que le dio el secretario.")},
    {3511, QT_TRANSLATE_NOOP("StringTable", "Abrir el grupo de demostración")},
    {3512, QT_TRANSLATE_NOOP("StringTable", "Abrir un archivo…")},
    {3513, QT_TRANSLATE_NOOP("StringTable", "No se pudo guardar el grupo de demostración en %1.")},
    // Sending mail: what happened, how the server is reached, addresses.
    {2400, QT_TRANSLATE_NOOP("StringTable", "Se canceló el envío: el mensaje no se envió.")},
    {2401, QT_TRANSLATE_NOOP("StringTable", "Resultados enviados a %1.")},
    {2402, QT_TRANSLATE_NOOP("StringTable", "Recordatorio enviado a %1.")},
    {2403, QT_TRANSLATE_NOOP("StringTable", "No hay un servidor de correo configurado. ¿Configurarlo ahora?")},
    {2404, QT_TRANSLATE_NOOP("StringTable",
            "La dirección del servidor %1 lleva un usuario o una contraseña: escríbalos en Usuario y Contraseña "
            "(User y Password), no en la dirección.")},
    {2405, QT_TRANSLATE_NOOP("StringTable",
            "Security=%1 no es válido: déjelo vacío (cifrado obligatorio) o escriba none (sin cifrado).")},
    {2406, QT_TRANSLATE_NOOP("StringTable", "Conexión cifrada con TLS desde el principio (smtps://).")},
    {2407, QT_TRANSLATE_NOOP("StringTable",
            "Conexión cifrada con STARTTLS: si el servidor no lo ofrece, no se envía nada.")},
    {2408, QT_TRANSLATE_NOOP("StringTable", "Servidor en este mismo equipo: STARTTLS cuando el servidor lo ofrece.")},
    {2409, QT_TRANSLATE_NOOP("StringTable",
            "Sin cifrado (Security=none en el archivo de configuración): los informes y la contraseña viajan sin "
            "protección.")},
    {2410, QT_TRANSLATE_NOOP("StringTable",
            "No se pudo usar el llavero del sistema: la contraseña se guardó en el archivo %1, que solo usted "
            "puede leer.")},
    {2411, QT_TRANSLATE_NOOP("StringTable", "Enviando el correo electrónico a %1...")},
    {2412, QT_TRANSLATE_NOOP("StringTable", "Cancelando el envío...")},
    {2414, QT_TRANSLATE_NOOP("StringTable", "\"%1\" no es una dirección de correo electrónico.")},
    {2415, QT_TRANSLATE_NOOP("StringTable",
            "La dirección \"%1\" contiene un salto de línea o un carácter de control.")},
    // Sending the results while reports are missing.
    {2420, QT_TRANSLATE_NOOP("StringTable", "Faltan %1 de %2 informes.")},
    {2421, QT_TRANSLATE_NOOP("StringTable", "Falta %1 de %2 informes.")},
    {2422, QT_TRANSLATE_NOOP("StringTable", "¿Enviar de todos modos?")},
    {61840, QT_TRANSLATE_NOOP("StringTable", "No se pudo cargar el sistema de correo electrónico.")},
    {61841, QT_TRANSLATE_NOOP("StringTable", "El sistema de correo electrónico no es válido.")},
    {61842, QT_TRANSLATE_NOOP("StringTable", "No se pudo enviar el mensaje.")},
    // Reasons Rekol gives itself: the lock's holder, the mail transports'
    // own, the settings files'; a server's or the system's words follow a
    // lead of ours (3464, 3465).
    {3450, QT_TRANSLATE_NOOP("StringTable", "%1 está en uso: %2 lo tiene abierto para escribir")},
    {3451, QT_TRANSLATE_NOOP("StringTable", "%1 (proceso %2 en %3)")},
    {3452, QT_TRANSLATE_NOOP("StringTable", "otro programa")},
    {3453, QT_TRANSLATE_NOOP("StringTable", "no hay ningún servidor de correo configurado")},
    {3454, QT_TRANSLATE_NOOP("StringTable", "el servidor \"%1\" no es una dirección smtp:// ni smtps://")},
    {3455, QT_TRANSLATE_NOOP("StringTable", "el servidor \"%1\" no es una dirección imap:// ni imaps://")},
    {3456, QT_TRANSLATE_NOOP("StringTable", "el remitente \"%1\" no es una dirección de correo electrónico")},
    {3457, QT_TRANSLATE_NOOP("StringTable", "el mensaje no tiene destinatario")},
    {3458, QT_TRANSLATE_NOOP("StringTable", "memoria insuficiente")},
    {3459, QT_TRANSLATE_NOOP("StringTable", "memoria insuficiente: no se añadió el destinatario \"%1\"")},
    {3460, QT_TRANSLATE_NOOP("StringTable", "memoria insuficiente: no se añadió el adjunto %1")},
    {3461, QT_TRANSLATE_NOOP("StringTable", "%1: el archivo no existe")},
    {3462, QT_TRANSLATE_NOOP("StringTable", "no se pudo iniciar libcurl")},
    {3463, QT_TRANSLATE_NOOP("StringTable", "libcurl no sabe usar %1")},
    {3464, QT_TRANSLATE_NOOP("StringTable", "El servidor respondió: %1")},
    {3465, QT_TRANSLATE_NOOP("StringTable", "La conexión falló: %1")},
    {3466, QT_TRANSLATE_NOOP("StringTable", "el servidor no ofrece STARTTLS: no se envió nada sin cifrar")},
    {3467, QT_TRANSLATE_NOOP("StringTable", "el servidor no respondió a tiempo")},
    {3468, QT_TRANSLATE_NOOP("StringTable", "el nombre de la carpeta contiene un carácter de control")},
    {3469, QT_TRANSLATE_NOOP("StringTable", "el servidor no abrió la carpeta solo para leer: %1")},
    {3470, QT_TRANSLATE_NOOP("StringTable", "no hay fecha desde la que buscar")},
    {3471, QT_TRANSLATE_NOOP("StringTable", "el servidor no envió el mensaje %1")},
    {3472, QT_TRANSLATE_NOOP("StringTable", "el buzón no está abierto")},
    {3473, QT_TRANSLATE_NOOP("StringTable", "el servidor envió más de lo pedido")},
    {3474, QT_TRANSLATE_NOOP("StringTable", "no se pudo leer entera la respuesta del servidor")},
    {3475, QT_TRANSLATE_NOOP("StringTable", "no se pudo crear la carpeta %1")},
    {3476, QT_TRANSLATE_NOOP("StringTable", "no se pudo hacer que solo usted pueda leer %1")},
    {3477, QT_TRANSLATE_NOOP("StringTable", "no se pudo escribir %1")},
    {3478, QT_TRANSLATE_NOOP("StringTable", "%1 no se escribió porque no se pudo leer: %2")},
    {3489, QT_TRANSLATE_NOOP("StringTable", "%1 no es el módulo de correo de este programa")},
    // What rekol-cli says on stderr in words of its own.
    {3479, QT_TRANSLATE_NOOP("StringTable", "no se pudo escribir %1: %2")},
    {3480, QT_TRANSLATE_NOOP("StringTable", "no se pudo dibujar en %1")},
    {3481, QT_TRANSLATE_NOOP("StringTable", "sin una dirección de correo electrónico utilizable")},
    {3482, QT_TRANSLATE_NOOP("StringTable", "el grupo tiene menos de dos publicadores")},
    {3483, QT_TRANSLATE_NOOP("StringTable", "ya informó este mes")},
    {3484, QT_TRANSLATE_NOOP("StringTable", "sin recordatorio para el registro %1: %2")},
    {3485, QT_TRANSLATE_NOOP("StringTable", "omitido %1: ya se le recordó en las últimas 24 horas")},
    {3486, QT_TRANSLATE_NOOP("StringTable", "no recordado %1: %2")},
    {3487, QT_TRANSLATE_NOOP("StringTable", "El archivo de resultados no se envió al secretario: añada --yes para enviarlo.")},
    {3488, QT_TRANSLATE_NOOP("StringTable", "%1 cambió en el disco desde que se leyó (otro programa lo escribió); no se escribió nada")},
    // Texts of the windows and of the services that were written in the code.
    {2500, QT_TRANSLATE_NOOP("StringTable", "Rekol versión %1")},
    {2501, QT_TRANSLATE_NOOP("StringTable", "Correo - %1")},
    {2502, QT_TRANSLATE_NOOP("StringTable", "Servicio de teléfono no disponible")},
    {2503, QT_TRANSLATE_NOOP("StringTable", "La línea Command= de la sección [Phone] no indica ningún programa")},
    {2504, QT_TRANSLATE_NOOP("StringTable", "No hay ninguna impresora")},
    {2505, QT_TRANSLATE_NOOP("StringTable", "No se pudo empezar a imprimir")},
    {2506, QT_TRANSLATE_NOOP("StringTable", "Configurar Impresora")},
    {2507, QT_TRANSLATE_NOOP("StringTable", "&Aceptar")},
    {2508, QT_TRANSLATE_NOOP("StringTable", "Informe")},
    {2509, QT_TRANSLATE_NOOP("StringTable", "Memoria insuficiente")},
    {2510, QT_TRANSLATE_NOOP("StringTable", "Escriba un número entero positivo.")},
    {2511, QT_TRANSLATE_NOOP("StringTable", "Escriba un número entero entre %1 y %2.")},
    {2512, QT_TRANSLATE_NOOP("StringTable",
            "No se puede guardar la nota: el carácter \"%1\" no existe en el juego de caracteres del archivo.")},
    // What a path is when it is no regular file (the %2 of 2005).
    {2513, QT_TRANSLATE_NOOP("StringTable", "una carpeta")},
    {2514, QT_TRANSLATE_NOOP("StringTable", "una FIFO (tubería con nombre)")},
    {2515, QT_TRANSLATE_NOOP("StringTable", "un socket")},
    {2516, QT_TRANSLATE_NOOP("StringTable", "un dispositivo")},
    // The mail settings dialog.
    {2520, QT_TRANSLATE_NOOP("StringTable", "Correo electrónico")},
    {2521, QT_TRANSLATE_NOOP("StringTable", "smtps://smtp.ejemplo.org:465")},
    {2522, QT_TRANSLATE_NOOP("StringTable", "nombre@ejemplo.org")},
    {2523, QT_TRANSLATE_NOOP("StringTable", "&Servidor:")},
    {2524, QT_TRANSLATE_NOOP("StringTable", "&Su dirección:")},
    {2525, QT_TRANSLATE_NOOP("StringTable", "&Usuario:")},
    {2526, QT_TRANSLATE_NOOP("StringTable", "&Contraseña:")},
    {2527, QT_TRANSLATE_NOOP("StringTable",
            "El servidor es el de su proveedor de correo, por ejemplo smtps://smtp.ejemplo.org:465 o "
            "smtp://smtp.ejemplo.org:587.")},
    {2528, QT_TRANSLATE_NOOP("StringTable", "&Enviar mensaje de prueba")},
    {2529, QT_TRANSLATE_NOOP("StringTable", "Aceptar")},
    {2530, QT_TRANSLATE_NOOP("StringTable",
            "El servidor debe empezar por smtp:// o smtps://, seguido del nombre del servidor.")},
    {2531, QT_TRANSLATE_NOOP("StringTable",
            "Escriba su dirección de correo electrónico, por ejemplo nombre@ejemplo.org.")},
    {2532, QT_TRANSLATE_NOOP("StringTable", "No se pudo guardar la configuración: %1")},
    {2533, QT_TRANSLATE_NOOP("StringTable", "Enviando...")},
    {2534, QT_TRANSLATE_NOOP("StringTable", "Rekol: mensaje de prueba")},
    {2535, QT_TRANSLATE_NOOP("StringTable",
            "Este es un mensaje de prueba de Rekol.\nSi lo recibe, el correo electrónico está bien configurado.")},
    {2536, QT_TRANSLATE_NOOP("StringTable", "Mensaje de prueba enviado a %1.")},
    {2537, QT_TRANSLATE_NOOP("StringTable", "Escriba primero el servidor.")},
    {2538, QT_TRANSLATE_NOOP("StringTable", "No se pudo enviar el mensaje de prueba: %1")},
    // What to do when there is nothing to dial with (under 2502).
    {2550, QT_TRANSLATE_NOOP("StringTable",
            "Para marcar, Rekol necesita un programa de teléfono:\n"
            "- instale uno que abra los enlaces tel: (un softphone, por ejemplo linphone), o\n"
            "- escriba en el archivo de configuración %1, en la sección [Phone], una línea Command= con el "
            "programa o el guion que marca (recibe el número y el nombre del publicador).\n"
            "Luego pulse \"Marcar\" otra vez.")},
    // An output that would replace the open group file.
    {2600, QT_TRANSLATE_NOOP("StringTable",
            "No se puede escribir en %1: es el mismo archivo que el grupo abierto, %2.")},
    // Buttons of the questions asked before a message is sent.
    {2700, QT_TRANSLATE_NOOP("StringTable", "Enviar")},
    // Figures of a report that look unlikely: %1 the figure, %2 what it was
    // measured against.
    {2900, QT_TRANSLATE_NOOP("StringTable", "Mucho más de lo habitual: %1 h (habitual %2 h)")},
    {2901, QT_TRANSLATE_NOOP("StringTable", "Muchas horas para un mes: %1 h (más de %2 h)")},
    {2902, QT_TRANSLATE_NOOP("StringTable", "Estudios más del doble de las horas: %1 con %2 h")},
    {2903, QT_TRANSLATE_NOOP("StringTable", "Muchos estudios: %1 (más de %2)")},
    {2904, QT_TRANSLATE_NOOP("StringTable", "Precursor regular que participó con %1 h")},
    {2905, QT_TRANSLATE_NOOP("StringTable", "Precursor auxiliar con menos de %2 h: %1 h")},
    {2906, QT_TRANSLATE_NOOP("StringTable", "Crédito sin horas: + %1 h de crédito")},
    {2907, QT_TRANSLATE_NOOP("StringTable", "Igual que %2 (%1 h): ¿informe guardado dos veces?")},
};

// The index from id to row, built on first use. It stores pointers into kStrings rather than
// copies; they stay valid for the whole run because kStrings is a namespace-scope constexpr array
// with static storage.
const QHash<int, const Entry*>& Table()
{
    // A function-local static is initialized on the first call only, and C++ runs that
    // initialization once even when several threads make the first call together. Every later call
    // returns the same hash without building it again.
    static const QHash<int, const Entry*> table = [] {
        // Built in a local and returned, so the static holds the finished hash before any caller
        // can read it.
        QHash<int, const Entry*> t;
        // Rows are inserted in array order, which is not sorted by id (the 3400s come before the
        // 3040s); a hash does not depend on that order.
        for (const Entry& e : kStrings)
            t.insert(e.id, &e);
        return t;
    }();
    // A const reference to the static, so a lookup never copies the hash.
    return table;
}

// The text of `id` in the language of the translators installed now.
QString Text(int id)
{
    // QHash::value returns a default-constructed value, here nullptr, for an id not in the table,
    // such as 0 or 1004. Being a const lookup, it adds nothing to the hash.
    const Entry* entry = Table().value(id);
    // An unknown id gives an empty string rather than an error, so callers such as Failure::Text
    // get empty text and cannot tell it from a missing translation.
    if (!entry)
        return {};
    // The row IDS_LANGUAGE names is decoded as it stands and never passed to translate, so no
    // installed translator can change it; the table's comment describes that row as the same in
    // every language.
    if (id == IDS_LANGUAGE)
        return QString::fromUtf8(entry->text);
    // Looks the Spanish text up in the StringTable context of the installed translators, the last
    // installed first. When none has it, Qt returns the source text decoded from UTF-8, so a
    // partial translation shows Spanish for the rows it lacks. kContext must equal the first
    // argument of each QT_TRANSLATE_NOOP in kStrings, because lupdate files each text under that
    // context and translate searches only there. Example: with no translator installed, Text(104)
    // is "Abril".
    return QCoreApplication::translate(kContext, entry->text, entry->comment);
}

} // namespace

// Returns the text of `id` with each "%1" in it replaced by the text of `argId`, when argId is not
// 0. Example: LoadResString(1001, 105) is "Sin Informar en Abril" in Spanish, while
// LoadResString(1001) keeps "Sin Informar en %1" for the caller to fill.
QString LoadResString(int id, int argId)
{
    // An unknown id yields an empty string here, and the replacement below then finds nothing to
    // replace.
    QString text = Text(id);
    // 0 marks "no argument"; it is not an id in kStrings, so it could never name a text to insert.
    // Both texts come from the same installed translators, so the inserted word is in the same
    // language as the sentence around it.
    if (argId != 0)
        text.replace(QLatin1String("%1"), Text(argId));
    // QString::replace finds every occurrence of "%1" in the text before it inserts anything, so a
    // "%1" inside the argument's own text is not expanded again. "%2" and above are left for
    // FormatMessage or the caller.
    return text;
}

// Every id of the table, once per row, in the order the rows are written in kStrings, which is not
// sorted by id. The language row is included although it is never translated, and the list is
// exactly as long as kStrings.
QList<int> StringTableIds()
{
    // Read from kStrings and not from Table(), so a repeated id would appear here once per row
    // even though the hash keeps only one of them.
    QList<int> ids;
    // Only the id is copied; no Entry pointer leaves this file through the list.
    for (const Entry& e : kStrings)
        ids.append(e.id);
    return ids;
}

// Replaces "%1" with arg1 and "%2" with arg2 in one left-to-right pass over `text`, copying every
// other character as it stands. The order of the placeholders in the text, not the order of the
// arguments, decides where each argument lands: "Igual que %2 (%1 h)" with arg1 "8" and arg2
// "marzo" gives "Igual que marzo (8 h)".
QString FormatMessage(const QString& text, const QString& arg1, const QString& arg2)
{
    QString out;
    // A capacity hint that fits a text using each placeholder once. A text that repeats a
    // placeholder just grows past it, and one with no placeholder leaves spare room; the result is
    // the same either way.
    out.reserve(text.size() + arg1.size() + arg2.size());
    // The index walks `text` alone and each argument is appended whole, so an argument containing
    // "%1" or "%2" is copied and never expanded. Example: "%1: %2" with arg1 "50%2" and arg2 "x"
    // gives "50%2: x".
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bounds test keeps text[i + 1] inside the string, so a '%' at the very end is copied
        // as a plain character. Only the digits 1 and 2 count: the "%3" of 3340 stays literal, and
        // "%10" becomes arg1 followed by "0". In "%%1" the first '%' fails the test and is copied,
        // then the second one is expanded.
        if (text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u'1' || text[i + 1] == u'2')) {
            // An empty argument removes its placeholder and leaves nothing in its place. Nothing
            // checks that the text uses either placeholder; an argument with no placeholder is
            // simply dropped.
            out += text[i + 1] == u'1' ? arg1 : arg2;
            // Together with the loop's own increment this steps past both characters of the
            // placeholder, so the scan resumes right after the digit.
            ++i;
        } else {
            // Copies one UTF-16 unit at a time; the two halves of a surrogate pair are copied one
            // after the other, in order, so the pair stays whole.
            out += text[i];
        }
    }
    // For an empty `text` the loop never runs and the result is empty, whatever the arguments are.
    return out;
}

} // namespace rekol
