#include "res/string_table.h"

#include <QHash>

namespace rekol {
namespace {

struct Entry {
    int id;
    const char* text; // UTF-8
};

// The Spanish string table. A few texts stay English on purpose.
constexpr Entry kStrings[] = {
    {101, "&Acerca de Rekol..."},
    {102, "Enero"},
    {103, "Febrero"},
    {104, "Marzo"},
    {105, "Abril"},
    {106, "Mayo"},
    {107, "Junio"},
    {108, "Julio"},
    {109, "Agosto"},
    {110, "Septiembre"},
    {111, "Octubre"},
    {112, "Noviembre"},
    {113, "Diciembre"},
    {114, "Cambio de &Mes ( Informe Tardío )"},
    {1000, "Entrar el Informe - %1"},
    {1001, "Sin Informar en %1"},
    {1002, "Escoger Archivo del Secretario"},
    {1003, "Archivos 'Recoger' del Secretario (.k09)"},
    {1014, "Horas"},
    {1019, "Notas"},
    {1020, "PAux"},
    {1023, "Siervo Ministerial"},
    {1024, "Anciano"},
    {1025, "Otro Hermano"},
    {1026, "Precursor Auxiliar"},
    {1027, "Precursor Regular"},
    {1028, "Auxiliar Indefinido"},
    {1029, "Special Pioneer"},
    {1030, "- AVISO -   Ya se tabuló el informe de %1 para %2."},
    {1031, "Cualquier cambio NO aparacerá en el informe de %1 a la Sucursal."},
    {1032, "Cualquier cambio aparecerá en el informe de %1 a la Sucursal."},
    {1033, "No hay suficiente espacio para notas."},
    {1038, "Sus archivos puestos al día se resguardaron en el archivo %1"},
    {1039, "\n\nHaga Clic en 'Yes' para enviar e-mail del archivo .k19 a "},
    {1040, "Haga Clic en No para enviar el archivo al secretario más tarde."},
    {1041, ",\n\n       o\n\n"},
    {1042, "Archivo de Recogidos"},
    {1043, "archivo .k19 para"},
    {1058, "Grupo"},
    {1059, "Ayudas para usar Rekol\n\nObtenga del Secretario un archivo Grupo.k09 para el mes que va a "
           "recoger informes.  "},
    {1060, "Descargue el archivo Rekol en el Icono de Rekol o ejecute Rekol y use 'Descargar Listado "
           "del Secretario' para abrir el archivo.\n\n"},
    {1061, "Le será más fácil si usa el teclado para entrar sus informes. Escriba las primeras dos o "
           "tres letras del apellido. use las flechas arriba/abajo (up/down) para escoger el nombre y "
           "presione Entrar (Enter).\n\n"},
    {1062, "Entre el informe terminando cada entrada con la tecla Entrar (Enter). Presione Entrar "
           "(Enter) después de la última entrada para regresar a la lista.\n\n"},
    {1063, "Para entrar Notas, presione Alt-N o haga Clic en el botón de Notas. Finalice con la tecla "
           "Enter.\n\nPara entrar un informe tardío use Alt-M o cambie el mes a entrar.\n\n"},
    {1064, "Si tiene acceso a un Modem puede usar el botón Marcar. use el botón '> > >' para escoger "
           "números adiconales de teléfono.\n\n"},
    {1065, "Si se ha configurado correctamente Cliente email MAPI, puede enviar sus resultados "
           "directamente desde el programa.\n\n"},
    {1066, "De otro modo, tendrá que que añadir su archivo manualnmente a su correo electrónico "
           "(e-mail) o entregarlo personalmente al secretario."},
    {1116, "Total Publicadores"},
    {1167, "Nombre"},
    {1168, "Telephone"},
    {1188, "Informes %1"},
    {1194, "Precursores Especiales NO aparacerá en el informe a la Sucursal."},
    {1198, "esp"},
    {1231, "Incapaz crear el archivo nuevo: %1.\nQuite el atributo 'read-only' del directorio / del "
           "archivo u obtenga el permiso de crear archivos en este directorio."},
    {1232, "Group has less than 3 publishers"},
    {1247, "Report Collection Form"},
    {1415, "Pubs"},
    {1416, "Videos"},
    {1417, "Horas"},
    {1418, "R.V.s"},
    {1419, "Cr.Bi."},
    {1422, "Por favor envíe su informe de %1. \nGracias."},
    {1495, "Participó durante el mes en alguna forma del ministerio"},
    {1500, "Particip."},
    // Files that lie outside the group file format.
    {2001, "El archivo %1 no es un listado válido del secretario: indica %2 publicadores (como máximo "
           "127).\nEl archivo no se abrió."},
    {2002, "El archivo %1 no es un listado válido del secretario: indica el mes número %2 (de 0 a "
           "11).\nEl archivo no se abrió."},
    {2003, "Configurar correo electrónico..."},
    // A group file whose reading failed half-way.
    {2004, "No se pudo leer el archivo %1:\n%2."},
    // A group or settings file that is not a regular file (a FIFO, a folder).
    {2005, "%1 es %2, no un archivo normal.\nNo se abrió."},
    // The preview's line once a print job is with the printer.
    {2030, "Enviado a %1 (%2 páginas)"},
    {2031, "Enviado a %1 (1 página)"},
    // A publisher's history, the month's summary, the export.
    {2100, "Historial del publicador…"},
    {2101, "Resumen del mes"},
    {2102, "Exportar a hoja de cálculo…"},
    {2103, "Historial - %1"},
    {2104, "Mes"},
    {2105, "Crédito"},
    {2106, "Tardío"},
    {2107, "Sí"},
    {2108, "No"},
    {2109, "Activo: participó en cada uno de los seis meses anteriores a %1."},
    {2110, "Irregular: participó en %2 de los seis meses anteriores a %1."},
    {2111, "Inactivo: no participó en ninguno de los seis meses anteriores a %1."},
    {2112, "Cerrar"},
    {2113, "&Copiar"},
    {2114, "Resumen del mes - %1"},
    {2115, "Publicadores"},
    {2116, "Han informado"},
    {2117, "Sin informar"},
    {2118, "Participaron en el ministerio"},
    {2119, "Precursores auxiliares"},
    {2120, "Precursores regulares"},
    {2121, "Precursores especiales"},
    {2122, "Horas de precursores auxiliares"},
    {2123, "Horas de precursores regulares"},
    {2124, "Horas de precursores especiales"},
    {2125, "Horas de crédito"},
    {2126, "Cursos bíblicos"},
    {2127, "Exportar a hoja de cálculo"},
    {2128, "Hojas de cálculo (.csv)"},
    {2129, "No se pudo guardar el archivo %1:\n%2"},
    // What a screen reader calls the lists, which show no label.
    {2200, "Publicadores"},
    {2201, "Mes del informe"},
    // Saving as reports are entered, and what to do when a save cannot be.
    {2300, "Otro programa tiene abierto este grupo para escribir en él:\n%1\n\nRekol lo abre solo para leer: "
           "no se pueden entrar informes y no se guardará nada en él. Para entrar informes, cierre aquel "
           "programa y vuelva a abrir el archivo."},
    {2301, "Este grupo está abierto solo para leer: otro programa tiene abierto su archivo para escribir en "
           "él, y un informe entrado aquí no se guardaría.\n%1\n\nCierre aquel programa y vuelva a abrir el "
           "archivo con \"Descargar Listado del Secretario\"."},
    {2302, "(sin guardar)"},
    {2303, "(solo lectura)"},
    {2304, "Otro programa cambió el archivo %1 desde que Rekol lo leyó (quizá se copió encima un listado "
           "nuevo del secretario). Rekol no lo sobrescribe sin preguntar.\n\n"
           "\"Guardar lo mío como copia…\": guarda el grupo de esta ventana, con sus informes, en otro "
           "archivo y sigue con ese archivo; el archivo cambiado queda como está.\n"
           "\"Cargar el archivo cambiado\": lee el archivo cambiado; los informes entrados aquí desde que se "
           "guardó por última vez se pierden, salvo que antes los guarde como copia.\n"
           "\"Cancelar\": no guarda nada ahora; se volverá a preguntar al guardar otra vez."},
    {2305, "Guardar lo mío como copia…"},
    {2306, "Cargar el archivo cambiado"},
    {2307, "Cancelar"},
    {2308, "No se pudo guardar el archivo %1: los informes entrados desde que se guardó por última vez "
           "están solo en esta ventana.\n\n"
           "\"Guardar una copia…\": los guarda en otro archivo y luego abre el grupo elegido.\n"
           "\"Abrir sin guardar\": abre el grupo elegido; esos informes se pierden.\n"
           "\"Cancelar\": sigue con este grupo."},
    {2309, "Guardar una copia…"},
    {2310, "Abrir sin guardar"},
    {2311, "No se pudo guardar el archivo %1: los informes entrados desde que se guardó por última vez "
           "están solo en esta ventana.\n\n"
           "\"Guardar una copia…\": los guarda en otro archivo y sale.\n"
           "\"Salir sin guardar\": sale; esos informes se pierden.\n"
           "\"Cancelar\": vuelve a la ventana."},
    {2312, "Salir sin guardar"},
    {2313, "No se encontró el archivo %1."},
    {2314, "Abrir otro archivo…"},
    {2315, "Guardar una copia del grupo"},
    {2316, "%1 (copia)"},
    {2317, "%1 (copia %2)"},
    {2318, "No se puede guardar la copia en ese archivo:\n%1"},
    // Sending mail: what happened, how the server is reached, addresses.
    {2400, "Se canceló el envío: el mensaje no se envió."},
    {2401, "Resultados enviados a %1."},
    {2402, "Recordatorio enviado a %1."},
    {2403, "No hay un servidor de correo configurado. ¿Configurarlo ahora?"},
    {2404, "La dirección del servidor %1 lleva un usuario o una contraseña: escríbalos en Usuario y "
           "Contraseña (User y Password), no en la dirección."},
    {2405, "Security=%1 no es válido: déjelo vacío (cifrado obligatorio) o escriba none (sin cifrado)."},
    {2406, "Conexión cifrada con TLS desde el principio (smtps://)."},
    {2407, "Conexión cifrada con STARTTLS: si el servidor no lo ofrece, no se envía nada."},
    {2408, "Servidor en este mismo equipo: STARTTLS cuando el servidor lo ofrece."},
    {2409, "Sin cifrado (Security=none en el archivo de configuración): los informes y la contraseña "
           "viajan sin protección."},
    {2410, "No se pudo usar el llavero del sistema: la contraseña se guardó en el archivo %1, que solo "
           "usted puede leer."},
    {2411, "Enviando el correo electrónico a %1..."},
    {2412, "Cancelando el envío..."},
    {2414, "\"%1\" no es una dirección de correo electrónico."},
    {2415, "La dirección \"%1\" contiene un salto de línea o un carácter de control."},
    {61840, "Unable to load mail system support."},
    {61841, "Mail system DLL is invalid."},
    {61842, "Send Mail failed to send message."},
};

const QHash<int, QString>& Table()
{
    static const QHash<int, QString> table = [] {
        QHash<int, QString> t;
        for (const Entry& e : kStrings)
            t.insert(e.id, QString::fromUtf8(e.text));
        return t;
    }();
    return table;
}

} // namespace

QString LoadResString(int id, int argId)
{
    QString text = Table().value(id);
    if (argId != 0)
        text.replace(QLatin1String("%1"), Table().value(argId));
    return text;
}

QString FormatMessage(const QString& text, const QString& arg1, const QString& arg2)
{
    QString out;
    out.reserve(text.size() + arg1.size() + arg2.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u'1' || text[i + 1] == u'2')) {
            out += text[i + 1] == u'1' ? arg1 : arg2;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace rekol
