<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="es">
<context>
    <name>DialogTemplate</name>
    <message>
        <source>Copyright © 2025</source>
        <translation>Copyright © 2025</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Consultas: el secretario de su congregación</source>
        <translation>Questions: your congregation&apos;s secretary</translation>
    </message>
    <message>
        <source>&amp;Salirse de la aplicación</source>
        <translation>E&amp;xit the program</translation>
    </message>
    <message>
        <source>&amp;Limite Lista a &apos;Sin Informe&apos;</source>
        <translation>Show only &apos;&amp;Not Reported&apos;</translation>
    </message>
    <message>
        <source>Solo &amp;irregulares e inactivos</source>
        <translation>Only &amp;irregular and inactive</translation>
    </message>
    <message>
        <source> Último publicador registrado </source>
        <translation> Last publisher entered </translation>
    </message>
    <message>
        <source>&amp;Descargar Listado del Secretario</source>
        <translation>&amp;Open the Secretary&apos;s List</translation>
    </message>
    <message>
        <source>&amp;Enviar informes al Secretario</source>
        <translation>&amp;Send Reports to the Secretary</translation>
    </message>
    <message>
        <source>&amp;Marcar</source>
        <translation>&amp;Dial</translation>
    </message>
    <message>
        <source>&gt; &gt; &gt;</source>
        <translation>&gt; &gt; &gt;</translation>
    </message>
    <message>
        <source>Ayuda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&amp;Ver o Imprimir Lista para Recoger</source>
        <translation>&amp;View or Print the Collection Form</translation>
    </message>
    <message>
        <source>Vista &amp;previa del correo electrónico</source>
        <translation>E-mail &amp;preview</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Notas</source>
        <translation>&amp;Notes</translation>
    </message>
    <message>
        <source>Precursor Auxiliar</source>
        <translation>Auxiliary Pioneer</translation>
    </message>
    <message>
        <source>&lt;1h</source>
        <translation>&lt;1h</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Configurar Impresora</source>
        <translation>Printer &amp;Setup</translation>
    </message>
    <message>
        <source>&lt; &lt; &lt;</source>
        <translation>&lt; &lt; &lt;</translation>
    </message>
    <message>
        <source>Acerca de Rekol</source>
        <translation>About Rekol</translation>
    </message>
    <message>
        <source>Informes del Servicio del Campo</source>
        <translation>Field Service Reports</translation>
    </message>
    <message>
        <source>Rekol versión 5a</source>
        <translation>Rekol Version 5a</translation>
    </message>
    <message>
        <source>Participó en el ministerio</source>
        <translation>Shared in the ministry</translation>
    </message>
    <message>
        <source>&amp;Cerrar</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;Acerca de Rekol...</source>
        <translation>&amp;About Rekol...</translation>
    </message>
    <message>
        <source>Enero</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Febrero</source>
        <translation>February</translation>
    </message>
    <message>
        <source>Marzo</source>
        <translation>March</translation>
    </message>
    <message>
        <source>Abril</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Mayo</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Junio</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Julio</source>
        <translation>July</translation>
    </message>
    <message>
        <source>Agosto</source>
        <translation>August</translation>
    </message>
    <message>
        <source>Septiembre</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Octubre</source>
        <translation>October</translation>
    </message>
    <message>
        <source>Noviembre</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Diciembre</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Cambio de &amp;Mes ( Informe Tardío )</source>
        <translation>Change &amp;Month ( Late Report )</translation>
    </message>
    <message>
        <source>Entrar el Informe - %1</source>
        <translation>Enter the Report - %1</translation>
    </message>
    <message>
        <source>Sin Informar en %1</source>
        <translation>Not Reported in %1</translation>
    </message>
    <message>
        <source>Escoger Archivo del Secretario</source>
        <translation>Choose the Secretary&apos;s File</translation>
    </message>
    <message>
        <source>Archivos &apos;Recoger&apos; del Secretario (.k09)</source>
        <translation>Secretary&apos;s Group List Files (.k09)</translation>
    </message>
    <message>
        <source>Horas</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>Notas</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>PAux</source>
        <translation>AuxP</translation>
    </message>
    <message>
        <source>Siervo Ministerial</source>
        <translation>Ministerial Servant</translation>
    </message>
    <message>
        <source>Anciano</source>
        <translation>Elder</translation>
    </message>
    <message>
        <source>Otro Hermano</source>
        <translation>Brother</translation>
    </message>
    <message>
        <source>Precursor Auxiliar</source>
        <translation>Auxiliary Pioneer</translation>
    </message>
    <message>
        <source>Precursor Regular</source>
        <translation>Regular Pioneer</translation>
    </message>
    <message>
        <source>Auxiliar Indefinido</source>
        <translation>Continuous Auxiliary</translation>
    </message>
    <message>
        <source>- AVISO -   Ya se tabuló el informe de %1 para %2.</source>
        <translation>- NOTICE -   The %1 report of %2 has already been tabulated.</translation>
    </message>
    <message>
        <source>Cualquier cambio aparecerá en el informe de %1 a la Sucursal.</source>
        <translation>Any change will appear in the %1 report to the branch office.</translation>
    </message>
    <message>
        <source>No hay suficiente espacio para notas.</source>
        <translation>There is no room for more notes.</translation>
    </message>
    <message>
        <source>Sus archivos puestos al día se resguardaron en el archivo %1</source>
        <translation>Your updated reports were saved in the file %1</translation>
    </message>
    <message>
        <source>Haga Clic en No para enviar el archivo al secretario más tarde.</source>
        <translation>Click No to send the file to the secretary later.</translation>
    </message>
    <message>
        <source>,

       o

</source>
        <translation>,

       or

</translation>
    </message>
    <message>
        <source>Archivo de Recogidos</source>
        <translation>Collected Reports File</translation>
    </message>
    <message>
        <source>archivo .k19 para</source>
        <translation>.k19 file for</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Ayudas para usar Rekol

Obtenga del Secretario un archivo Grupo.k09 para el mes que va a recoger informes.  </source>
        <translation>How to use Rekol

Get a group list file (such as Grupo.k09) from the secretary for the month whose reports you are going to collect.  </translation>
    </message>
    <message>
        <source>Entre el informe terminando cada entrada con la tecla Entrar (Enter). Presione Entrar (Enter) después de la última entrada para regresar a la lista.

</source>
        <translation>Enter the report, ending each entry with the Enter key. Press Enter after the last entry to go back to the list.

</translation>
    </message>
    <message>
        <source>Total Publicadores</source>
        <translation>Total Publishers</translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Informes %1</source>
        <translation>%1 Reports</translation>
    </message>
    <message>
        <source>Incapaz crear el archivo nuevo: %1.
Quite el atributo &apos;solo lectura&apos; del directorio / del archivo u obtenga el permiso de crear archivos en este directorio.</source>
        <translation>Unable to create the new file: %1.
Remove the &apos;read-only&apos; attribute from the folder or the file, or get permission to create files in this folder.</translation>
    </message>
    <message>
        <source>El grupo tiene menos de 3 publicadores</source>
        <translation>Group has less than 3 publishers</translation>
    </message>
    <message>
        <source>Pubs</source>
        <translation>Pubs</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>R.V.s</source>
        <translation>R.V.s</translation>
    </message>
    <message>
        <source>Cr.Bi.</source>
        <translation>Studies</translation>
    </message>
    <message>
        <source>Por favor envíe su informe de %1. 
Gracias.</source>
        <translation>Please send your report for %1. 
Thank you.</translation>
    </message>
    <message>
        <source>Participó durante el mes en alguna forma del ministerio</source>
        <translation>Shared in some form of the ministry during the month</translation>
    </message>
    <message>
        <source>Particip.</source>
        <translation>Shared</translation>
    </message>
    <message>
        <source>El archivo %1 no es un listado válido del secretario: indica %2 publicadores (como máximo 127).
El archivo no se abrió.</source>
        <translation>The file %1 is not a valid list from the secretary: it gives %2 publishers (127 at most).
The file was not opened.</translation>
    </message>
    <message>
        <source>El archivo %1 no es un listado válido del secretario: indica el mes número %2 (de 0 a 11).
El archivo no se abrió.</source>
        <translation>The file %1 is not a valid list from the secretary: it gives month number %2 (0 to 11).
The file was not opened.</translation>
    </message>
    <message>
        <source>Configurar correo electrónico...</source>
        <translation>E-mail Settings...</translation>
    </message>
    <message>
        <source>No se pudo leer el archivo %1:
%2.</source>
        <translation>The file %1 could not be read:
%2.</translation>
    </message>
    <message>
        <source>%1 es %2, no un archivo normal.
No se abrió.</source>
        <translation>%1 is %2, not a regular file.
It was not opened.</translation>
    </message>
    <message>
        <source>Enviado a %1 (%2 páginas)</source>
        <translation>Sent to %1 (%2 pages)</translation>
    </message>
    <message>
        <source>Enviado a %1 (1 página)</source>
        <translation>Sent to %1 (1 page)</translation>
    </message>
    <message>
        <source>Historial del publicador…</source>
        <translation>Publisher History…</translation>
    </message>
    <message>
        <source>Resumen del mes</source>
        <translation>Month Summary</translation>
    </message>
    <message>
        <source>Exportar a hoja de cálculo…</source>
        <translation>Export to Spreadsheet…</translation>
    </message>
    <message>
        <source>Historial - %1</source>
        <translation>History - %1</translation>
    </message>
    <message>
        <source>Mes</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Tardío</source>
        <translation>Late</translation>
    </message>
    <message>
        <source>Sí</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Activo: participó en cada uno de los seis meses anteriores a %1.</source>
        <translation>Active: shared in the ministry in each of the six months before %1.</translation>
    </message>
    <message>
        <source>Irregular: participó en %2 de los seis meses anteriores a %1.</source>
        <translation>Irregular: shared in the ministry in %2 of the six months before %1.</translation>
    </message>
    <message>
        <source>Inactivo: no participó en ninguno de los seis meses anteriores a %1.</source>
        <translation>Inactive: did not share in the ministry in any of the six months before %1.</translation>
    </message>
    <message>
        <source>Activo: participó en cada uno de los seis meses hasta %1 inclusive.</source>
        <translation>Active: shared in the ministry in each of the six months up to and including %1.</translation>
    </message>
    <message>
        <source>Irregular: participó en %2 de los seis meses hasta %1 inclusive.</source>
        <translation>Irregular: shared in the ministry in %2 of the six months up to and including %1.</translation>
    </message>
    <message>
        <source>Inactivo: no participó en ninguno de los seis meses hasta %1 inclusive.</source>
        <translation>Inactive: did not share in the ministry in any of the six months up to and including %1.</translation>
    </message>
    <message>
        <source>pasó a irregular</source>
        <translation>became irregular</translation>
    </message>
    <message>
        <source>pasó a inactivo</source>
        <translation>became inactive</translation>
    </message>
    <message>
        <source>volvió a estar activo</source>
        <translation>active again</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Copiar</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Resumen del mes - %1</source>
        <translation>Month Summary - %1</translation>
    </message>
    <message>
        <source>Publicadores</source>
        <translation>Publishers</translation>
    </message>
    <message>
        <source>Han informado</source>
        <translation>Reported</translation>
    </message>
    <message>
        <source>Sin informar</source>
        <translation>Not reported</translation>
    </message>
    <message>
        <source>Participaron en el ministerio</source>
        <translation>Shared in the ministry</translation>
    </message>
    <message>
        <source>Precursores auxiliares</source>
        <translation>Auxiliary pioneers</translation>
    </message>
    <message>
        <source>Precursores regulares</source>
        <translation>Regular pioneers</translation>
    </message>
    <message>
        <source>Precursores especiales</source>
        <translation>Special pioneers</translation>
    </message>
    <message>
        <source>Horas de precursores auxiliares</source>
        <translation>Auxiliary pioneer hours</translation>
    </message>
    <message>
        <source>Horas de precursores regulares</source>
        <translation>Regular pioneer hours</translation>
    </message>
    <message>
        <source>Horas de precursores especiales</source>
        <translation>Special pioneer hours</translation>
    </message>
    <message>
        <source>Horas de crédito</source>
        <translation>Credit hours</translation>
    </message>
    <message>
        <source>Cursos bíblicos</source>
        <translation>Bible studies</translation>
    </message>
    <message>
        <source>Exportar a hoja de cálculo</source>
        <translation>Export to Spreadsheet</translation>
    </message>
    <message>
        <source>Hojas de cálculo (.csv)</source>
        <translation>Spreadsheets (.csv)</translation>
    </message>
    <message>
        <source>No se pudo guardar el archivo %1:
%2</source>
        <translation>The file %1 could not be saved:
%2</translation>
    </message>
    <message>
        <source>&amp;Mes</source>
        <translation>&amp;Month</translation>
    </message>
    <message>
        <source>&amp;Año de servicio</source>
        <translation>&amp;Service Year</translation>
    </message>
    <message>
        <source>Año de servicio %1</source>
        <translation>Service Year %1</translation>
    </message>
    <message>
        <source>no disponible</source>
        <translation>not available</translation>
    </message>
    <message>
        <source>%1,%2</source>
        <translation>%1.%2</translation>
    </message>
    <message>
        <source>Han
informado</source>
        <translation>Reported</translation>
    </message>
    <message>
        <source>Horas de
precursores
auxiliares</source>
        <translation>Auxiliary
pioneer
hours</translation>
    </message>
    <message>
        <source>Horas de
precursores
regulares</source>
        <translation>Regular
pioneer
hours</translation>
    </message>
    <message>
        <source>Horas de
precursores
especiales</source>
        <translation>Special
pioneer
hours</translation>
    </message>
    <message>
        <source>Cursos
bíblicos</source>
        <translation>Bible
studies</translation>
    </message>
    <message>
        <source>Cursos por
publicador</source>
        <translation>Studies per
publisher</translation>
    </message>
    <message>
        <source>Horas por
precursor
auxiliar</source>
        <translation>Hours per
auxiliary
pioneer</translation>
    </message>
    <message>
        <source>Horas por
precursor
regular</source>
        <translation>Hours per
regular
pioneer</translation>
    </message>
    <message>
        <source>Horas por
precursor
especial</source>
        <translation>Hours per
special
pioneer</translation>
    </message>
    <message>
        <source>Los promedios son por publicador que informó en el mes; los de horas, por precursor de esa clase que informó.</source>
        <translation>The averages are per publisher who reported in the month; those of hours, per pioneer of that kind who reported.</translation>
    </message>
    <message>
        <source>Mes del informe</source>
        <translation>Report month</translation>
    </message>
    <message>
        <source>Se canceló el envío: el mensaje no se envió.</source>
        <translation>Sending was cancelled: the message was not sent.</translation>
    </message>
    <message>
        <source>Resultados enviados a %1.</source>
        <translation>Results sent to %1.</translation>
    </message>
    <message>
        <source>Recordatorio enviado a %1.</source>
        <translation>Reminder sent to %1.</translation>
    </message>
    <message>
        <source>No hay un servidor de correo configurado. ¿Configurarlo ahora?</source>
        <translation>No mail server is set up. Set one up now?</translation>
    </message>
    <message>
        <source>La dirección del servidor %1 lleva un usuario o una contraseña: escríbalos en Usuario y Contraseña (User y Password), no en la dirección.</source>
        <translation>The server address %1 holds a user name or a password: write them under User and Password, not in the address.</translation>
    </message>
    <message>
        <source>Security=%1 no es válido: déjelo vacío (cifrado obligatorio) o escriba none (sin cifrado).</source>
        <translation>Security=%1 is not valid: leave it empty (encryption required) or write none (no encryption).</translation>
    </message>
    <message>
        <source>Conexión cifrada con TLS desde el principio (smtps://).</source>
        <translation>Connection encrypted with TLS from the start (smtps://).</translation>
    </message>
    <message>
        <source>Conexión cifrada con STARTTLS: si el servidor no lo ofrece, no se envía nada.</source>
        <translation>Connection encrypted with STARTTLS: if the server does not offer it, nothing is sent.</translation>
    </message>
    <message>
        <source>Servidor en este mismo equipo: STARTTLS cuando el servidor lo ofrece.</source>
        <translation>Server on this computer: STARTTLS when the server offers it.</translation>
    </message>
    <message>
        <source>Sin cifrado (Security=none en el archivo de configuración): los informes y la contraseña viajan sin protección.</source>
        <translation>No encryption (Security=none in the settings file): the reports and the password travel unprotected.</translation>
    </message>
    <message>
        <source>No se pudo usar el llavero del sistema: la contraseña se guardó en el archivo %1, que solo usted puede leer.</source>
        <translation>The system keyring could not be used: the password was saved in the file %1, which only you can read.</translation>
    </message>
    <message>
        <source>Enviando el correo electrónico a %1...</source>
        <translation>Sending the e-mail to %1...</translation>
    </message>
    <message>
        <source>Cancelando el envío...</source>
        <translation>Cancelling the send...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no es una dirección de correo electrónico.</source>
        <translation>&quot;%1&quot; is not an e-mail address.</translation>
    </message>
    <message>
        <source>La dirección &quot;%1&quot; contiene un salto de línea o un carácter de control.</source>
        <translation>The address &quot;%1&quot; contains a line break or a control character.</translation>
    </message>
    <message>
        <source>Correo - %1</source>
        <translation>E-mail - %1</translation>
    </message>
    <message>
        <source>Servicio de teléfono no disponible</source>
        <translation>Telephone service not available</translation>
    </message>
    <message>
        <source>La línea Command= de la sección [Phone] no indica ningún programa</source>
        <translation>The Command= line of the [Phone] section names no program</translation>
    </message>
    <message>
        <source>No hay ninguna impresora</source>
        <translation>No Printer</translation>
    </message>
    <message>
        <source>No se pudo empezar a imprimir</source>
        <translation>Printing could not be started</translation>
    </message>
    <message>
        <source>Configurar Impresora</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Memoria insuficiente</source>
        <translation>Low Memory</translation>
    </message>
    <message>
        <source>Escriba un número entero positivo.</source>
        <translation>Please enter a positive integer.</translation>
    </message>
    <message>
        <source>Escriba un número entero entre %1 y %2.</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
    <message>
        <source>No se puede guardar la nota: el carácter &quot;%1&quot; no existe en el juego de caracteres del archivo.</source>
        <translation>The note cannot be saved: the character &quot;%1&quot; does not exist in the character set of the file.</translation>
    </message>
    <message>
        <source>una carpeta</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>una FIFO (tubería con nombre)</source>
        <translation>a FIFO (named pipe)</translation>
    </message>
    <message>
        <source>un socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>un dispositivo</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>Correo electrónico</source>
        <translation>E-mail Settings</translation>
    </message>
    <message>
        <source>smtps://smtp.ejemplo.org:465</source>
        <translation>smtps://smtp.example.org:465</translation>
    </message>
    <message>
        <source>nombre@ejemplo.org</source>
        <translation>name@example.org</translation>
    </message>
    <message>
        <source>&amp;Servidor:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>&amp;Su dirección:</source>
        <translation>&amp;Your address:</translation>
    </message>
    <message>
        <source>&amp;Usuario:</source>
        <translation>&amp;User:</translation>
    </message>
    <message>
        <source>&amp;Contraseña:</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>El servidor es el de su proveedor de correo, por ejemplo smtps://smtp.ejemplo.org:465 o smtp://smtp.ejemplo.org:587.</source>
        <translation>The server is your e-mail provider&apos;s, for example smtps://smtp.example.org:465 or smtp://smtp.example.org:587.</translation>
    </message>
    <message>
        <source>&amp;Enviar mensaje de prueba</source>
        <translation>Send a &amp;Test Message</translation>
    </message>
    <message>
        <source>Aceptar</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>El servidor debe empezar por smtp:// o smtps://, seguido del nombre del servidor.</source>
        <translation>The server must begin with smtp:// or smtps://, followed by the server&apos;s name.</translation>
    </message>
    <message>
        <source>Escriba su dirección de correo electrónico, por ejemplo nombre@ejemplo.org.</source>
        <translation>Write your e-mail address, for example name@example.org.</translation>
    </message>
    <message>
        <source>No se pudo guardar la configuración: %1</source>
        <translation>The settings could not be saved: %1</translation>
    </message>
    <message>
        <source>Enviando...</source>
        <translation>Sending...</translation>
    </message>
    <message>
        <source>Rekol: mensaje de prueba</source>
        <translation>Rekol: test message</translation>
    </message>
    <message>
        <source>Este es un mensaje de prueba de Rekol.
Si lo recibe, el correo electrónico está bien configurado.</source>
        <translation>This is a test message from Rekol.
If you receive it, e-mail is set up correctly.</translation>
    </message>
    <message>
        <source>Mensaje de prueba enviado a %1.</source>
        <translation>Test message sent to %1.</translation>
    </message>
    <message>
        <source>Escriba primero el servidor.</source>
        <translation>Write the server first.</translation>
    </message>
    <message>
        <source>No se pudo enviar el mensaje de prueba: %1</source>
        <translation>The test message could not be sent: %1</translation>
    </message>
    <message>
        <source>No se puede escribir en %1: es el mismo archivo que el grupo abierto, %2.</source>
        <translation>Cannot write to %1: it is the same file as the open group, %2.</translation>
    </message>
    <message>
        <source>Enviar</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Otro programa tiene abierto este grupo para escribir en él:
%1

Rekol lo abre solo para leer: no se pueden entrar informes y no se guardará nada en él. Para entrar informes, cierre aquel programa y vuelva a abrir el archivo.</source>
        <translation>Another program has this group open for writing:
%1

Rekol opens it read-only: no reports can be entered and nothing will be saved in it. To enter reports, close that program and open the file again.</translation>
    </message>
    <message>
        <source>Este grupo está abierto solo para leer: otro programa tiene abierto su archivo para escribir en él, y un informe entrado aquí no se guardaría.
%1

Cierre aquel programa y vuelva a abrir el archivo con &quot;Descargar Listado del Secretario&quot;.</source>
        <translation>This group is open read-only: another program has its file open for writing, and a report entered here would not be saved.
%1

Close that program and open the file again with &quot;Open the Secretary&apos;s List&quot;.</translation>
    </message>
    <message>
        <source>(sin guardar)</source>
        <translation>(not saved)</translation>
    </message>
    <message>
        <source>(solo lectura)</source>
        <translation>(read-only)</translation>
    </message>
    <message>
        <source>Otro programa cambió el archivo %1 desde que Rekol lo leyó (quizá se copió encima un listado nuevo del secretario). Rekol no lo sobrescribe sin preguntar.

&quot;Guardar lo mío como copia…&quot;: guarda el grupo de esta ventana, con sus informes, en otro archivo y sigue con ese archivo; el archivo cambiado queda como está.
&quot;Cargar el archivo cambiado&quot;: lee el archivo cambiado; los informes entrados aquí desde que se guardó por última vez se pierden, salvo que antes los guarde como copia.
&quot;Cancelar&quot;: no guarda nada ahora; se volverá a preguntar al guardar otra vez.</source>
        <translation>Another program changed the file %1 since Rekol read it (perhaps a new list from the secretary was copied over it). Rekol does not overwrite it without asking.

&quot;Save Mine as a Copy…&quot;: saves this window&apos;s group, with its reports, in another file and goes on with that file; the changed file stays as it is.
&quot;Load the Changed File&quot;: reads the changed file; the reports entered here since the last save are lost, unless you first save them as a copy.
&quot;Cancel&quot;: saves nothing now; you will be asked again at the next save.</translation>
    </message>
    <message>
        <source>Guardar lo mío como copia…</source>
        <translation>Save Mine as a Copy…</translation>
    </message>
    <message>
        <source>Cargar el archivo cambiado</source>
        <translation>Load the Changed File</translation>
    </message>
    <message>
        <source>No se pudo guardar el archivo %1: los informes entrados desde que se guardó por última vez están solo en esta ventana.

&quot;Guardar una copia…&quot;: los guarda en otro archivo y luego abre el grupo elegido.
&quot;Abrir sin guardar&quot;: abre el grupo elegido; esos informes se pierden.
&quot;Cancelar&quot;: sigue con este grupo.</source>
        <translation>The file %1 could not be saved: the reports entered since the last save are only in this window.

&quot;Save a Copy…&quot;: saves them in another file, then opens the chosen group.
&quot;Open Without Saving&quot;: opens the chosen group; those reports are lost.
&quot;Cancel&quot;: stays with this group.</translation>
    </message>
    <message>
        <source>Guardar una copia…</source>
        <translation>Save a Copy…</translation>
    </message>
    <message>
        <source>Abrir sin guardar</source>
        <translation>Open Without Saving</translation>
    </message>
    <message>
        <source>No se pudo guardar el archivo %1: los informes entrados desde que se guardó por última vez están solo en esta ventana.

&quot;Guardar una copia…&quot;: los guarda en otro archivo y sale.
&quot;Salir sin guardar&quot;: sale; esos informes se pierden.
&quot;Cancelar&quot;: vuelve a la ventana.</source>
        <translation>The file %1 could not be saved: the reports entered since the last save are only in this window.

&quot;Save a Copy…&quot;: saves them in another file and quits.
&quot;Quit Without Saving&quot;: quits; those reports are lost.
&quot;Cancel&quot;: goes back to the window.</translation>
    </message>
    <message>
        <source>Salir sin guardar</source>
        <translation>Quit Without Saving</translation>
    </message>
    <message>
        <source>No se encontró el archivo %1.</source>
        <translation>The file %1 was not found.</translation>
    </message>
    <message>
        <source>Abrir otro archivo…</source>
        <translation>Open Another File…</translation>
    </message>
    <message>
        <source>Guardar una copia del grupo</source>
        <translation>Save a Copy of the Group</translation>
    </message>
    <message>
        <source>%1 (copia)</source>
        <translation>%1 (copy)</translation>
    </message>
    <message>
        <source>%1 (copia %2)</source>
        <translation>%1 (copy %2)</translation>
    </message>
    <message>
        <source>No se puede guardar la copia en ese archivo:
%1</source>
        <translation>The copy cannot be saved in that file:
%1</translation>
    </message>
    <message>
        <source>Rekol no puede impedir que otro programa escriba en %1 a la vez: no se puede bloquear su carpeta (%2).</source>
        <translation>Rekol cannot keep other programs from writing %1 at the same time: its folder cannot be locked (%2).</translation>
    </message>
    <message>
        <source>%1

Rekol abre este grupo solo para leer: no se pueden entrar informes y no se guardará nada en él.</source>
        <translation>%1

Rekol opens this group read-only: no reports can be entered and nothing will be saved in it.</translation>
    </message>
    <message>
        <source>Se recuperaron %1 informes sin guardar de este grupo: Rekol tuvo que cerrarse sin poder escribirlos en su archivo y los guardó en la copia de recuperación %2.</source>
        <translation>%1 unsaved reports of this group were recovered: Rekol had to close without being able to write them into its file and kept them in the recovery copy %2.</translation>
    </message>
    <message>
        <source>Se recuperó %1 informe sin guardar de este grupo: Rekol tuvo que cerrarse sin poder escribirlo en su archivo y lo guardó en la copia de recuperación %2.</source>
        <translation>%1 unsaved report of this group was recovered: Rekol had to close without being able to write it into its file and kept it in the recovery copy %2.</translation>
    </message>
    <message>
        <source>&quot;Abrir la copia&quot;: esta ventana sigue con el grupo de la copia, que se guarda en el archivo del grupo.
&quot;Descartar la copia&quot;: la borra; lo que tiene de más se pierde.
&quot;Conservar la copia&quot;: la deja como está; se volverá a ofrecer al abrir este grupo.</source>
        <translation>&quot;Open the Copy&quot;: this window goes on with the group of the copy, which is saved into the group&apos;s file.
&quot;Discard the Copy&quot;: deletes it; what it holds beyond the file is lost.
&quot;Keep the Copy&quot;: leaves it as it is; it will be offered again when this group is opened.</translation>
    </message>
    <message>
        <source>Abrir la copia</source>
        <translation>Open the Copy</translation>
    </message>
    <message>
        <source>Descartar la copia</source>
        <translation>Discard the Copy</translation>
    </message>
    <message>
        <source>Conservar la copia</source>
        <translation>Keep the Copy</translation>
    </message>
    <message>
        <source>No se pudo guardar el archivo %1: los informes sin guardar quedaron en la copia de recuperación %2, que se ofrecerá la próxima vez que se abra este grupo.</source>
        <translation>The file %1 could not be saved: the unsaved reports were kept in the recovery copy %2, which will be offered the next time this group is opened.</translation>
    </message>
    <message>
        <source>No se pudo guardar el archivo %1 ni una copia de recuperación: los informes sin guardar se perdieron.
%2</source>
        <translation>Neither the file %1 nor a recovery copy could be saved: the unsaved reports were lost.
%2</translation>
    </message>
    <message>
        <source>¿Continuar el informe sin terminar de %1 (%2)?</source>
        <translation>Continue the unfinished report of %1 (%2)?</translation>
    </message>
    <message>
        <source>No se pudo guardar el informe sin terminar de %1:
%2</source>
        <translation>The unfinished report of %1 could not be kept:
%2</translation>
    </message>
    <message>
        <source>No, descartarlo</source>
        <translation>No, Discard It</translation>
    </message>
    <message>
        <source>Más tarde</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Mucho más de lo habitual: %1 h (habitual %2 h)</source>
        <translation>Much more than usual: %1 h (usual %2 h)</translation>
    </message>
    <message>
        <source>Muchas horas para un mes: %1 h (más de %2 h)</source>
        <translation>Many hours for one month: %1 h (over %2 h)</translation>
    </message>
    <message>
        <source>Estudios más del doble de las horas: %1 con %2 h</source>
        <translation>Studies over twice the hours: %1 with %2 h</translation>
    </message>
    <message>
        <source>Muchos estudios: %1 (más de %2)</source>
        <translation>Many studies: %1 (over %2)</translation>
    </message>
    <message>
        <source>Precursor regular que participó con %1 h</source>
        <translation>Regular pioneer who participated with %1 h</translation>
    </message>
    <message>
        <source>Precursor auxiliar con menos de %2 h: %1 h</source>
        <translation>Auxiliary pioneer with fewer than %2 h: %1 h</translation>
    </message>
    <message>
        <source>Crédito sin horas: + %1 h de crédito</source>
        <translation>Credit without hours: + %1 h credit</translation>
    </message>
    <message>
        <source>Igual que %2 (%1 h): ¿informe guardado dos veces?</source>
        <translation>Same as %2 (%1 h): a report stored twice?</translation>
    </message>
    <message>
        <source>No hay ningún cambio que deshacer.</source>
        <translation>There is no change to undo.</translation>
    </message>
    <message>
        <source>No hay ningún cambio que rehacer.</source>
        <translation>There is no change to redo.</translation>
    </message>
    <message>
        <source>El archivo se restauró de una copia el %1: los cambios de antes no se pueden deshacer.</source>
        <translation>The file was restored from a copy on %1: changes made before that cannot be undone.</translation>
    </message>
    <message>
        <source>El registro %1 (%2) del archivo ya no es el que escribió Rekol: otro programa lo cambió después, o el archivo es una lista nueva del secretario. No se cambió nada.</source>
        <translation>Record %1 (%2) in the file is no longer what Rekol wrote: another program has changed it since, or the file is a new list from the secretary. Nothing was changed.</translation>
    </message>
    <message>
        <source>El archivo ya no tiene el registro %1 (%2): es una lista nueva del secretario u otro grupo. No se cambió nada.</source>
        <translation>The file no longer has record %1 (%2): it is a new list from the secretary or another group. Nothing was changed.</translation>
    </message>
    <message>
        <source>Las notas del archivo ya no son las que escribió Rekol: otro programa las cambió después. No se cambió nada.</source>
        <translation>The notes in the file are no longer what Rekol wrote: another program has changed them since. Nothing was changed.</translation>
    </message>
    <message>
        <source>¿Deshacer el informe de %1 de %2?</source>
        <translation>Undo the report of %1 for %2?</translation>
    </message>
    <message>
        <source>¿Rehacer el informe de %1 de %2?</source>
        <translation>Redo the report of %1 for %2?</translation>
    </message>
    <message>
        <source>¿Deshacer el cambio de %1?</source>
        <translation>Undo the change of %1?</translation>
    </message>
    <message>
        <source>¿Rehacer el cambio de %1?</source>
        <translation>Redo the change of %1?</translation>
    </message>
    <message>
        <source>las notas del grupo</source>
        <translation>the group&apos;s notes</translation>
    </message>
    <message>
        <source>participó</source>
        <translation>participated</translation>
    </message>
    <message>
        <source>no participó</source>
        <translation>did not participate</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>1 estudio</source>
        <translation>1 study</translation>
    </message>
    <message>
        <source>%1 estudios</source>
        <translation>%1 studies</translation>
    </message>
    <message>
        <source>nota «%1»</source>
        <translation>note “%1”</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>se restauró la copia %1</source>
        <translation>copy %1 restored</translation>
    </message>
    <message>
        <source>el cambio %1 no llegó al archivo</source>
        <translation>change %1 never reached the file</translation>
    </message>
    <message>
        <source>No se pudo escribir en el registro de cambios %1: los cambios de ahora no se podrán deshacer.</source>
        <translation>Could not write to the journal of changes %1: the changes made now cannot be undone.</translation>
    </message>
    <message>
        <source>No se pudo leer el registro de cambios %1.</source>
        <translation>Could not read the journal of changes %1.</translation>
    </message>
    <message>
        <source>El registro de cambios %1 tiene %2 líneas cortadas o dañadas; no se tienen en cuenta.</source>
        <translation>The journal of changes %1 has %2 cut-off or damaged lines; they are left out.</translation>
    </message>
    <message>
        <source>No se pudo guardar una copia de %1 tal como se abrió.</source>
        <translation>Could not keep a copy of %1 as it was opened.</translation>
    </message>
    <message>
        <source>No se pudo leer la copia %1: no se cambió nada.</source>
        <translation>Could not read the copy %1: nothing was changed.</translation>
    </message>
    <message>
        <source>No se pudieron leer las respuestas del buzón %1.</source>
        <translation>Could not read the replies in the mailbox %1.</translation>
    </message>
    <message>
        <source>No hay ningún buzón para leer respuestas: escriba su dirección (imaps://…) en la sección [Imap] de la configuración.</source>
        <translation>No mailbox to read replies from is set: write its address (imaps://…) in section [Imap] of the settings.</translation>
    </message>
    <message>
        <source>Leer respuestas del buzón (IMAP)</source>
        <translation>Read replies from the mailbox (IMAP)</translation>
    </message>
    <message>
        <source>Ser&amp;vidor del buzón:</source>
        <translation>Mail&amp;box server:</translation>
    </message>
    <message>
        <source>imaps://servidor/INBOX</source>
        <translation>imaps://server/INBOX</translation>
    </message>
    <message>
        <source>Usuar&amp;io del buzón:</source>
        <translation>Mailbox us&amp;er:</translation>
    </message>
    <message>
        <source>Contraseña del buzó&amp;n:</source>
        <translation>Mailbox pass&amp;word:</translation>
    </message>
    <message>
        <source>Conectar sin cifrar (Security=none)</source>
        <translation>Connect without encryption (Security=none)</translation>
    </message>
    <message>
        <source>&amp;Probar</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>Conectando con el buzón %1…</source>
        <translation>Connecting to the mailbox %1…</translation>
    </message>
    <message>
        <source>El buzón tiene %1 mensajes.</source>
        <translation>The mailbox holds %1 messages.</translation>
    </message>
    <message>
        <source>No se pudo abrir el buzón: %1</source>
        <translation>Could not open the mailbox: %1</translation>
    </message>
    <message>
        <source>Escriba primero el servidor del buzón.</source>
        <translation>Type the mailbox server first.</translation>
    </message>
    <message>
        <source>se canceló</source>
        <translation>it was cancelled</translation>
    </message>
    <message>
        <source>Respuestas</source>
        <translation>Replies</translation>
    </message>
    <message>
        <source>Publicador</source>
        <translation>Publisher</translation>
    </message>
    <message>
        <source>Propone</source>
        <translation>Proposes</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Avisos</source>
        <translation>Hints</translation>
    </message>
    <message>
        <source>sin asignar</source>
        <translation>unassigned</translation>
    </message>
    <message>
        <source>nuevo</source>
        <translation>new</translation>
    </message>
    <message>
        <source>ya informado con otras cifras</source>
        <translation>already reported with other figures</translation>
    </message>
    <message>
        <source>igual a lo guardado</source>
        <translation>same as stored</translation>
    </message>
    <message>
        <source>no entendida</source>
        <translation>not understood</translation>
    </message>
    <message>
        <source>anterior</source>
        <translation>older</translation>
    </message>
    <message>
        <source>guardada</source>
        <translation>stored</translation>
    </message>
    <message>
        <source>omitida</source>
        <translation>skipped</translation>
    </message>
    <message>
        <source>participó</source>
        <translation>participated</translation>
    </message>
    <message>
        <source>no participó</source>
        <translation>did not participate</translation>
    </message>
    <message>
        <source>%1 horas</source>
        <translation>%1 hours</translation>
    </message>
    <message>
        <source>%1 estudios</source>
        <translation>%1 studies</translation>
    </message>
    <message>
        <source>nota: %1</source>
        <translation>note: %1</translation>
    </message>
    <message>
        <source>%1 ya informó otras cifras para %2. ¿Guardar en su lugar las de la respuesta (%3)?</source>
        <translation>%1 already reported other figures for %2. Store the reply's (%3) instead?</translation>
    </message>
    <message>
        <source>&amp;Guardar (Intro)</source>
        <translation>&amp;Store (Enter)</translation>
    </message>
    <message>
        <source>&amp;Cambiar… (Espacio)</source>
        <translation>&amp;Change… (Space)</translation>
    </message>
    <message>
        <source>&amp;Omitir (Supr)</source>
        <translation>S&amp;kip (Del)</translation>
    </message>
    <message>
        <source>&amp;Asignar… (F2)</source>
        <translation>&amp;Assign… (F2)</translation>
    </message>
    <message>
        <source>Asignar la respuesta</source>
        <translation>Assign the reply</translation>
    </message>
    <message>
        <source>¿De quién es la respuesta de %1?</source>
        <translation>Whose is the reply from %1?</translation>
    </message>
    <message>
        <source>Esta respuesta no propone cifras que guardar: escriba el informe con Espacio.</source>
        <translation>This reply proposes no figures to store: type the report with Space.</translation>
    </message>
    <message>
        <source>Asigne primero la respuesta a un publicador (F2).</source>
        <translation>Assign the reply to a publisher first (F2).</translation>
    </message>
    <message>
        <source>Leer respuestas</source>
        <translation>Read replies</translation>
    </message>
    <message>
        <source>Leyendo las respuestas del buzón…</source>
        <translation>Reading the replies in the mailbox…</translation>
    </message>
    <message>
        <source>Leyendo la respuesta %1 de %2…</source>
        <translation>Reading reply %1 of %2…</translation>
    </message>
    <message>
        <source>No hay respuestas en el buzón desde el principio de %1.</source>
        <translation>There are no replies in the mailbox since the start of %1.</translation>
    </message>
    <message>
        <source>De: %1, %2. Asunto: %3</source>
        <translation>From: %1, %2. Subject: %3</translation>
    </message>
    <message>
        <source>enero</source>
        <translation>January</translation>
    </message>
    <message>
        <source>febrero</source>
        <translation>February</translation>
    </message>
    <message>
        <source>marzo</source>
        <translation>March</translation>
    </message>
    <message>
        <source>abril</source>
        <translation>April</translation>
    </message>
    <message>
        <source>mayo</source>
        <translation>May</translation>
    </message>
    <message>
        <source>junio</source>
        <translation>June</translation>
    </message>
    <message>
        <source>julio</source>
        <translation>July</translation>
    </message>
    <message>
        <source>agosto</source>
        <translation>August</translation>
    </message>
    <message>
        <source>septiembre</source>
        <translation>September</translation>
    </message>
    <message>
        <source>octubre</source>
        <translation>October</translation>
    </message>
    <message>
        <source>noviembre</source>
        <translation>November</translation>
    </message>
    <message>
        <source>diciembre</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Deshacer</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Rehacer</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Cambios…</source>
        <translation>Changes…</translation>
    </message>
    <message>
        <source>¿Restaurar la copia %1?

El archivo %2 tal como está ahora se guarda antes como una copia más.</source>
        <translation>Restore the copy %1?

The file %2 as it stands now is kept first as one more copy.</translation>
    </message>
    <message>
        <source>Cambios</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>Restaurar una copia anterior…</source>
        <translation>Restore an earlier copy…</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>Fecha</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Nº</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Publicador</source>
        <translation>Publisher</translation>
    </message>
    <message>
        <source>Cambio</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>State</translation>
    </message>
    <message>
        <source>deshecho</source>
        <translation>undone</translation>
    </message>
    <message>
        <source>rehecho</source>
        <translation>redone</translation>
    </message>
    <message>
        <source>no llegó al archivo</source>
        <translation>never reached the file</translation>
    </message>
    <message>
        <source>copia anterior puesta de nuevo (%1)</source>
        <translation>earlier copy put back (%1)</translation>
    </message>
    <message>
        <source>Todavía no hay cambios guardados en este grupo.</source>
        <translation>No changes have been stored in this group yet.</translation>
    </message>
    <message>
        <source>&amp;Abrir el informe</source>
        <translation>&amp;Open the report</translation>
    </message>
    <message>
        <source>&amp;Deshacer el último cambio</source>
        <translation>&amp;Undo the latest change</translation>
    </message>
    <message>
        <source>%1 de %2 de %3, %4</source>
        <translation>%2 %1, %3, %4</translation>
    </message>
    <message>
        <source>Con informe</source>
        <translation>Reported</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>no se puede leer</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>No hay copias anteriores de este grupo.</source>
        <translation>There are no earlier copies of this group.</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>No se pudo anotar el recordatorio en %1.</source>
        <translation>The reminder could not be noted in %1.</translation>
    </message>
    <message>
        <source>Puede responder a este correo con sus cifras, por ejemplo: Horas: 10, Estudios: 2</source>
        <translation>You may answer this e-mail with your figures, for example: Hours: 10, Studies: 2</translation>
    </message>
    <message>
        <source>Recordar a todos los que faltan</source>
        <translation>Remind everyone who is missing</translation>
    </message>
    <message>
        <source>Se enviará un recordatorio a:
%1</source>
        <translation>A reminder will be sent to:
%1</translation>
    </message>
    <message>
        <source>Sin dirección de correo electrónico:
%1</source>
        <translation>Without an e-mail address:
%1</translation>
    </message>
    <message>
        <source>Ya recordados en las últimas 24 horas (no se incluyen; el botón de recordatorio los recuerda uno a uno):
%1</source>
        <translation>Already reminded in the last 24 hours (left out; the reminder button reminds them one by one):
%1</translation>
    </message>
    <message>
        <source>¿Enviar los recordatorios?</source>
        <translation>Send the reminders?</translation>
    </message>
    <message>
        <source>No hay nadie a quien enviar un recordatorio.</source>
        <translation>There is nobody to send a reminder to.</translation>
    </message>
    <message>
        <source>Recordatorios enviados:
%1</source>
        <translation>Reminders sent:
%1</translation>
    </message>
    <message>
        <source>No enviados:
%1</source>
        <translation>Not sent:
%1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>recordado el %1 de %2</source>
        <translation>reminded on %2 %1</translation>
    </message>
    <message>
        <source>Precursor Especial</source>
        <translation>Special Pioneer</translation>
    </message>
    <message>
        <source>Cualquier cambio NO aparecerá en el informe de %1 a la Sucursal.</source>
        <translation>Any change will NOT appear in the %1 report to the branch office.</translation>
    </message>
    <message>
        <source>

Haga Clic en &apos;Sí&apos; para enviar e-mail del archivo .k19 a </source>
        <translation>

Click &apos;Yes&apos; to e-mail the .k19 file to </translation>
    </message>
    <message>
        <source>Abra el archivo con Rekol (con un doble clic en el archivo o soltándolo sobre el icono de Rekol), o ejecute Rekol y use &apos;Descargar Listado del Secretario&apos; para abrirlo.

</source>
        <translation>Open the file with Rekol (double-click it, or drop it on Rekol&apos;s icon), or start Rekol and use &apos;Open the Secretary&apos;s List&apos; to open it.

</translation>
    </message>
    <message>
        <source>Le será más fácil si usa el teclado para entrar sus informes. Escriba las primeras dos o tres letras del apellido, use las flechas arriba y abajo para escoger el nombre y presione Entrar (Enter).

</source>
        <translation>Entering the reports is easiest with the keyboard. Type the first two or three letters of the surname, use the up and down arrows to choose the name and press Enter.

</translation>
    </message>
    <message>
        <source>Para entrar Notas, presione Alt-N o haga Clic en el botón de Notas. Finalice con la tecla Entrar (Enter).

Para entrar un informe tardío use Alt-M o cambie el mes a entrar.

</source>
        <translation>To enter a note, press Alt-N or click the Notes button. Finish with the Enter key.

To enter a late report, press Alt-M or change the month to enter.

</translation>
    </message>
    <message>
        <source>Si tiene un módem o un programa de teléfono, puede usar el botón Marcar. Use el botón &apos;&gt; &gt; &gt;&apos; para escoger los demás números de teléfono.

</source>
        <translation>If you have a modem or a telephone program, you can use the Dial button. Use the &apos;&gt; &gt; &gt;&apos; button to choose the other telephone numbers.

</translation>
    </message>
    <message>
        <source>Si configura el correo electrónico de Rekol con Ctrl+, (el servidor de correo de su proveedor, su dirección, usuario y contraseña), puede enviar sus resultados directamente desde el programa.

</source>
        <translation>If you set up Rekol&apos;s e-mail with Ctrl+, (your provider&apos;s mail server, your address, user name and password), you can send your results straight from the program.

</translation>
    </message>
    <message>
        <source>De otro modo, tendrá que añadir el archivo .k19 manualmente a un correo electrónico (e-mail) o entregarlo personalmente al secretario.</source>
        <translation>Otherwise, attach the .k19 file to an e-mail yourself or hand it to the secretary in person.</translation>
    </message>
    <message>
        <source>Teléfono</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>Precursores Especiales NO aparecerán en el informe a la Sucursal.</source>
        <translation>Special pioneers will NOT appear in the report to the branch office.</translation>
    </message>
    <message>
        <source>Lista para recoger informes</source>
        <translation>Report Collection Form</translation>
    </message>
    <message>
        <source>sin informe</source>
        <translation>not reported</translation>
    </message>
    <message>
        <source>sin informe de %1</source>
        <translation>not reported for %1</translation>
    </message>
    <message>
        <source>Apellido</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>Nombre</source>
        <comment>the first name, beside the last name</comment>
        <translation>First name</translation>
    </message>
    <message>
        <source>Participó</source>
        <translation>Participated</translation>
    </message>
    <message>
        <source>Precursor auxiliar</source>
        <translation>Auxiliary pioneer</translation>
    </message>
    <message>
        <source>Nota</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Actividad</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>Informó</source>
        <translation>Reported</translation>
    </message>
    <message>
        <source>activo</source>
        <translation>active</translation>
    </message>
    <message>
        <source>irregular</source>
        <translation>irregular</translation>
    </message>
    <message>
        <source>inactivo</source>
        <translation>inactive</translation>
    </message>
    <message>
        <source>Faltan %1 de %2 informes.</source>
        <translation>%1 of %2 reports are missing.</translation>
    </message>
    <message>
        <source>Falta %1 de %2 informes.</source>
        <translation>%1 of %2 reports is missing.</translation>
    </message>
    <message>
        <source>¿Enviar de todos modos?</source>
        <translation>Send anyway?</translation>
    </message>
    <message>
        <source>No se pudo cargar el sistema de correo electrónico.</source>
        <translation>Unable to load mail system support.</translation>
    </message>
    <message>
        <source>El sistema de correo electrónico no es válido.</source>
        <translation>Mail system DLL is invalid.</translation>
    </message>
    <message>
        <source>No se pudo enviar el mensaje.</source>
        <translation>Send Mail failed to send message.</translation>
    </message>
    <message>
        <source>%1 está en uso: %2 lo tiene abierto para escribir</source>
        <translation>%1 is in use: %2 has it open for writing</translation>
    </message>
    <message>
        <source>%1 (proceso %2 en %3)</source>
        <translation>%1 (process %2 on %3)</translation>
    </message>
    <message>
        <source>otro programa</source>
        <translation>another program</translation>
    </message>
    <message>
        <source>no hay ningún servidor de correo configurado</source>
        <translation>no mail server is set</translation>
    </message>
    <message>
        <source>el servidor &quot;%1&quot; no es una dirección smtp:// ni smtps://</source>
        <translation>the server &quot;%1&quot; is not an smtp:// or smtps:// address</translation>
    </message>
    <message>
        <source>el servidor &quot;%1&quot; no es una dirección imap:// ni imaps://</source>
        <translation>the server &quot;%1&quot; is not an imap:// or imaps:// address</translation>
    </message>
    <message>
        <source>el remitente &quot;%1&quot; no es una dirección de correo electrónico</source>
        <translation>the sender &quot;%1&quot; is not an e-mail address</translation>
    </message>
    <message>
        <source>el mensaje no tiene destinatario</source>
        <translation>the message has no recipient</translation>
    </message>
    <message>
        <source>memoria insuficiente</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>memoria insuficiente: no se añadió el destinatario &quot;%1&quot;</source>
        <translation>out of memory: the recipient &quot;%1&quot; was not added</translation>
    </message>
    <message>
        <source>memoria insuficiente: no se añadió el adjunto %1</source>
        <translation>out of memory: the attachment %1 was not added</translation>
    </message>
    <message>
        <source>%1: el archivo no existe</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <source>no se pudo iniciar libcurl</source>
        <translation>libcurl could not start</translation>
    </message>
    <message>
        <source>libcurl no sabe usar %1</source>
        <translation>libcurl cannot speak %1</translation>
    </message>
    <message>
        <source>El servidor respondió: %1</source>
        <translation>The server replied: %1</translation>
    </message>
    <message>
        <source>La conexión falló: %1</source>
        <translation>The connection failed: %1</translation>
    </message>
    <message>
        <source>el servidor no ofrece STARTTLS: no se envió nada sin cifrar</source>
        <translation>the server does not offer STARTTLS: nothing was sent unencrypted</translation>
    </message>
    <message>
        <source>el servidor no respondió a tiempo</source>
        <translation>the server did not answer in time</translation>
    </message>
    <message>
        <source>el nombre de la carpeta contiene un carácter de control</source>
        <translation>the folder name holds a control character</translation>
    </message>
    <message>
        <source>el servidor no abrió la carpeta solo para leer: %1</source>
        <translation>the server did not open the folder read-only: %1</translation>
    </message>
    <message>
        <source>no hay fecha desde la que buscar</source>
        <translation>no date to search from</translation>
    </message>
    <message>
        <source>el servidor no envió el mensaje %1</source>
        <translation>the server sent no message %1</translation>
    </message>
    <message>
        <source>el buzón no está abierto</source>
        <translation>the mailbox is not open</translation>
    </message>
    <message>
        <source>el servidor envió más de lo pedido</source>
        <translation>the server sent more than was asked for</translation>
    </message>
    <message>
        <source>no se pudo leer entera la respuesta del servidor</source>
        <translation>the server&apos;s answer could not be read whole</translation>
    </message>
    <message>
        <source>no se pudo crear la carpeta %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>no se pudo hacer que solo usted pueda leer %1</source>
        <translation>cannot make %1 private</translation>
    </message>
    <message>
        <source>no se pudo escribir %1</source>
        <translation>cannot write %1</translation>
    </message>
    <message>
        <source>%1 no se escribió porque no se pudo leer: %2</source>
        <translation>%1 was not written, as it could not be read: %2</translation>
    </message>
    <message>
        <source>no se pudo escribir %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>no se pudo dibujar en %1</source>
        <translation>cannot draw into %1</translation>
    </message>
    <message>
        <source>sin una dirección de correo electrónico utilizable</source>
        <translation>no usable e-mail address</translation>
    </message>
    <message>
        <source>el grupo tiene menos de dos publicadores</source>
        <translation>the group has fewer than two publishers</translation>
    </message>
    <message>
        <source>ya informó este mes</source>
        <translation>already reported for the month</translation>
    </message>
    <message>
        <source>sin recordatorio para el registro %1: %2</source>
        <translation>no reminder for record %1: %2</translation>
    </message>
    <message>
        <source>omitido %1: ya se le recordó en las últimas 24 horas</source>
        <translation>left out %1: reminded in the last 24 hours</translation>
    </message>
    <message>
        <source>no recordado %1: %2</source>
        <translation>not reminded %1: %2</translation>
    </message>
    <message>
        <source>El archivo de resultados no se envió al secretario: añada --yes para enviarlo.</source>
        <translation>The results file was not mailed to the secretary: add --yes to mail it.</translation>
    </message>
    <message>
        <source>%1 cambió en el disco desde que se leyó (otro programa lo escribió); no se escribió nada</source>
        <translation>%1 has changed on disk since it was loaded (another program wrote it); nothing was written</translation>
    </message>
    <message>
        <source>%1 no es el módulo de correo de este programa</source>
        <translation>%1 is not the mail plugin of this program</translation>
    </message>
    <message>
        <source>Rekol versión %1</source>
        <translation>Rekol Version %1</translation>
    </message>
    <message>
        <source>Informe</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Para marcar, Rekol necesita un programa de teléfono:
- instale uno que abra los enlaces tel: (un softphone, por ejemplo linphone), o
- escriba en el archivo de configuración %1, en la sección [Phone], una línea Command= con el programa o el guion que marca (recibe el número y el nombre del publicador).
Luego pulse &quot;Marcar&quot; otra vez.</source>
        <translation>To dial, Rekol needs a telephone program:
- install one that opens tel: links (a softphone, such as linphone), or
- in the settings file %1, under the section [Phone], write a line Command= naming the program or script that dials (it gets the number and the publisher&apos;s name).
Then press &quot;Dial&quot; again.</translation>
    </message>
    <message>
        <source>Las horas de crédito van al principio de la nota, p. ej. «10 LDC»</source>
        <translation>Credit hours go at the start of the note, e.g. “10 LDC”</translation>
    </message>
    <message>
        <source>Horas de crédito de un precursor regular: escríbalas al principio de la nota (Alt-N), p. ej. «10 LDC»; la ventana del informe las muestra debajo de las horas. Las horas y el crédito juntos no pasan de %1: si pasan, el crédito se reduce a lo que falta hasta %1, y con %1 horas o más no queda crédito. Un «*» en la nota, del carácter %2 al %3 (p. ej. «10* LDC»), guarda hasta %4 horas de crédito aunque la suma pase de %1. Un «!» entre los primeros %5 caracteres de la nota (p. ej. «70! LDC») quita esos límites: el crédito llega hasta %6.

</source>
        <translation>Credit hours of a regular pioneer: write them at the start of the note (Alt-N), e.g. “10 LDC”; the report window shows them below the hours. Hours and credit together go no further than %1: past it, the credit is cut to what is missing up to %1, and with %1 hours or more no credit is left. A “*” in the note, at character %2 to %3 (e.g. “10* LDC”), keeps up to %4 credit hours even when the sum passes %1. A “!” among the first %5 characters of the note (e.g. “70! LDC”) lifts these limits: the credit goes up to %6.

</translation>
    </message>
    <message>
        <source>Bienvenido a Rekol. Todavía no ha abierto ningún grupo.

Para probar el programa, abra el grupo de demostración: se guarda en la carpeta %1, donde encontrará también los resultados y lo que exporte. Para recoger los informes de su grupo, abra el archivo .k09 que le dio el secretario.</source>
        <translation>Welcome to Rekol. You have not opened a group yet.

To try the program, open the demo group: it is kept in the folder %1, where you will also find the results and what you export. To collect your group&apos;s reports, open the .k09 file the secretary gave you.</translation>
    </message>
    <message>
        <source>Abrir el grupo de demostración</source>
        <translation>Open the Demo Group</translation>
    </message>
    <message>
        <source>Abrir un archivo…</source>
        <translation>Open a File…</translation>
    </message>
    <message>
        <source>No se pudo guardar el grupo de demostración en %1.</source>
        <translation>The demo group could not be saved in %1.</translation>
    </message>
    <message>
        <source>&amp;Archivo</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>I&amp;nformes</source>
        <translation>&amp;Reports</translation>
    </message>
    <message>
        <source>&amp;Correo</source>
        <translation>&amp;Mail</translation>
    </message>
    <message>
        <source>Ay&amp;uda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Entra el informe del publicador escogido (Entrar)</source>
        <translation>Enters the selected publisher&apos;s report (Enter)</translation>
    </message>
    <message>
        <source>Abre el archivo del grupo (.k09) que le dio el secretario</source>
        <translation>Opens the group file (.k09) the secretary gave you</translation>
    </message>
    <message>
        <source>Muestra la lista para recoger los informes del mes y la imprime</source>
        <translation>Shows the month&apos;s collection form and prints it</translation>
    </message>
    <message>
        <source>Envía al secretario el archivo de resultados (.k19) por correo electrónico</source>
        <translation>Mails the results file (.k19) to the secretary</translation>
    </message>
    <message>
        <source>Marca el número de teléfono mostrado</source>
        <translation>Dials the telephone number shown</translation>
    </message>
    <message>
        <source>Muestra el siguiente número de teléfono del publicador</source>
        <translation>Shows the publisher&apos;s next telephone number</translation>
    </message>
    <message>
        <source>Muestra la ayuda</source>
        <translation>Shows the help</translation>
    </message>
    <message>
        <source>Guarda el grupo y cierra Rekol</source>
        <translation>Saves the group and closes Rekol</translation>
    </message>
    <message>
        <source>Envía un recordatorio por correo electrónico al publicador escogido</source>
        <translation>Mails a reminder to the selected publisher</translation>
    </message>
    <message>
        <source>Muestra el recordatorio antes de enviarlo</source>
        <translation>Shows the reminder before it is sent</translation>
    </message>
</context>
</TS>
