<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>FileErrors</name>
    <message>
        <source>Нет такого файла или папки</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Нет прав доступа</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Нет места на диске</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Исчерпана дисковая квота</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>Файловая система доступна только для чтения</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Это папка, а не файл</source>
        <translation>Is a directory, not a file</translation>
    </message>
    <message>
        <source>Часть пути не является папкой</source>
        <translation>A component of the path is not a directory</translation>
    </message>
    <message>
        <source>Слишком длинное имя файла</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Файл слишком велик для этой файловой системы</source>
        <translation>File too large for this file system</translation>
    </message>
    <message>
        <source>Ошибка ввода-вывода</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Недостаточно памяти</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Файл занят</source>
        <translation>File is busy</translation>
    </message>
    <message>
        <source>Слишком много символических ссылок в пути</source>
        <translation>Too many symbolic links in the path</translation>
    </message>
    <message>
        <source>Открыто слишком много файлов</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Файл уже существует</source>
        <translation>File already exists</translation>
    </message>
    <message>
        <source>Файл нельзя переместить на другой диск</source>
        <translation>The file cannot be moved to another disk</translation>
    </message>
    <message>
        <source>Системная ошибка %1</source>
        <translation>System error %1</translation>
    </message>
    <message>
        <source>Это не обычный файл (канал, устройство или сокет)</source>
        <translation>Not a regular file (a pipe, a device or a socket)</translation>
    </message>
    <message>
        <source>Файл слишком велик (больше %1 МБ)</source>
        <translation>File too large (more than %1 MB)</translation>
    </message>
    <message>
        <source>Недостаточно памяти для обработки файла &quot;%1&quot;.</source>
        <translation>Not enough memory to process the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;.</source>
        <translation>Could not write the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл &quot;%1&quot;.</source>
        <translation>Could not read the file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>ImportText</name>
    <message>
        <source>СОБЫТИЕ: Файл содержит точек больше максимального числа: %1. ДЕЙСТВИЕ: Импортированы первые %2 точек, остальные строки файла пропущены.</source>
        <extracomment>%1 is the file&apos;s count of points, %2 the count imported</extracomment>
        <translation>EVENT: The file holds more points than the maximum: %1. ACTION: The first %2 points were imported, the remaining lines of the file were skipped.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Файл содержит строк больше, чем может быть прочитано: %1. ДЕЙСТВИЕ: Прочитаны первые %2 строк, остальные строки файла пропущены.</source>
        <extracomment>%1 is the file&apos;s count of lines, %2 the count read</extracomment>
        <translation>EVENT: The file holds more lines than can be read: %1. ACTION: The first %2 lines were read, the remaining lines of the file were skipped.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Строка %1 пуста. ДЕЙСТВИЕ: Строка пропущена, точка не создана.</source>
        <translation>EVENT: Line %1 is empty. ACTION: Line skipped, no point created.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Строка %1 [%2] не содержит пары чисел X и Y. ДЕЙСТВИЕ: Строка пропущена, точка не создана.</source>
        <extracomment>%1 is the line&apos;s number, %2 its text</extracomment>
        <translation>EVENT: Line %1 [%2] does not contain a pair of numbers X and Y. ACTION: Line skipped, no point created.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Строка %1 [%2] не является числом. ДЕЙСТВИЕ: Строка пропущена, точка не создана.</source>
        <extracomment>%1 is the line&apos;s number, %2 its text</extracomment>
        <translation>EVENT: Line %1 [%2] is not a number. ACTION: Line skipped, no point created.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Строка %1 [%2]: значение X без значения Y. ДЕЙСТВИЕ: Строка пропущена, точка не создана.</source>
        <extracomment>%1 is the line&apos;s number, %2 its text</extracomment>
        <translation>EVENT: Line %1 [%2]: an X value without a Y value. ACTION: Line skipped, no point created.</translation>
    </message>
    <message>
        <source>…</source>
        <extracomment>more line numbers left out of the list</extracomment>
        <translation>...</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Еще строк без пары чисел X и Y: %1 (номера строк: %2). ДЕЙСТВИЕ: Строки пропущены, точки не созданы.</source>
        <extracomment>%1 is the count of lines, %2 the list of their numbers</extracomment>
        <translation>EVENT: More lines without a pair of numbers X and Y: %1 (line numbers: %2). ACTION: Lines skipped, no points created.</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>СОБЫТИЕ: Текст [%1] не является цифрой. ДЕЙСТВИЕ: Для точки %2 присвоено значение %3 равное НОЛЬ.</source>
        <extracomment>%1 is the text read, %2 the point&apos;s number, %3 the letter X or Y</extracomment>
        <translation>EVENT: The text [%1] is not a number. ACTION: Point %2 was given the value %3 equal to ZERO.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Число строк файла меньше минимального числа. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.</source>
        <translation>EVENT: The file has fewer lines than the minimum. ACTION: Loading of the file CANCELLED.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Некорректны (или отсутствуют) ключи PROGRAMM,PROJECT либо их значения. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.</source>
        <translation>EVENT: The keys PROGRAMM,PROJECT or their values are invalid (or missing). ACTION: Loading of the file CANCELLED.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Для точки данных [%1] ожидались ключи X%1 и Y%1. Однако анализ обнаружил ключи %2 и %3. ДЕЙСТВИЕ: Файловая строка № %4 игнорирована.</source>
        <extracomment>%1 is the point&apos;s number, %2 and %3 the keys found, %4 the line&apos;s number</extracomment>
        <translation>EVENT: For data point [%1] the keys X%1 and Y%1 were expected. However, the analysis found the keys %2 and %3. ACTION: File line No. %4 ignored.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Очередная ошибка ключей при анализе строки файла. ДЕЙСТВИЕ: Файловая строка № %1 игнорирована.</source>
        <translation>EVENT: Another key error while analysing a line of the file. ACTION: File line No. %1 ignored.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Число строк файла (%1) больше максимального числа %2 (не более %3 точек). ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.</source>
        <extracomment>%1 is the file&apos;s count of lines, %2 the largest count allowed, %3 the largest count of points</extracomment>
        <translation>EVENT: The file&apos;s line count (%1) exceeds the maximum of %2 (no more than %3 points). ACTION: Loading of the file CANCELLED.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: Последняя строка файла [%1] не образует пары X и Y. ДЕЙСТВИЕ: Файловая строка № %2 игнорирована.</source>
        <extracomment>%1 is the line&apos;s text, %2 its number</extracomment>
        <translation>EVENT: The last line of the file [%1] does not form a pair of X and Y. ACTION: File line No. %2 ignored.</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: В файле прочитано пар X и Y: %1, а таблица содержит не меньше 3 точек. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.</source>
        <translation>EVENT: Pairs of X and Y read from the file: %1, but a table holds at least 3 points. ACTION: Loading of the file CANCELLED.</translation>
    </message>
    <message>
        <source> NoName</source>
        <translation> Untitled</translation>
    </message>
</context>
</TS>
