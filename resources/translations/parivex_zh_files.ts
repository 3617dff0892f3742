<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BigFileLoadData</name>
    <message>
        <source>loading file progress %1% ...</source>
        <translation>文件加载进度 %1% ...</translation>
    </message>
    <message>
        <source>Indexing stopped: %1</source>
        <translation>索引已停止：%1</translation>
    </message>
</context>
<context>
    <name>BigFileMessage</name>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
</context>
<context>
    <name>BigFileMessageClass</name>
    <message>
        <source>BigFileMessage</source>
        <translation>大文件打开方式</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
    </message>
    <message>
        <source>Open Mode</source>
        <translation>打开方式</translation>
    </message>
    <message>
        <source>Text Mode</source>
        <translation>文本模式</translation>
    </message>
    <message>
        <source>Open directly in text mode.May be slow, Need wait.(Suggest FileSize &lt; 100M)</source>
        <translation>直接以文本模式打开。可能较慢，需要等待。（建议文件大小 &lt; 100M）</translation>
    </message>
    <message>
        <source>Quick Big Text RW</source>
        <translation>快速大文本读写</translation>
    </message>
    <message>
        <source>Fast large file mode, continuous search, simple editing.</source>
        <translation>快速大文件模式，可连续查找，可简单编辑。</translation>
    </message>
    <message>
        <source>Big Text RW</source>
        <translation>大文本读写</translation>
    </message>
    <message>
        <source>Big Text File(&lt; 8G) Load in blocks, and turn pages manually.</source>
        <translation>大文本文件（&lt; 8G）分块加载，手动翻页。</translation>
    </message>
    <message>
        <source>Super Big RW</source>
        <translation>超大文本读写</translation>
    </message>
    <message>
        <source>Super Big Text For Modify Mode. Will be edited in a dedicated editor.</source>
        <translation>超大文本修改模式，在专用编辑器中编辑。</translation>
    </message>
    <message>
        <source>Hex Bin</source>
        <translation>十六进制二进制</translation>
    </message>
    <message>
        <source>Binary Open,load in blocks, and turn pages manually.</source>
        <translation>以二进制打开，分块加载，手动翻页。</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>BigFileWriter</name>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 不是普通文件。</translation>
    </message>
    <message>
        <source>You may not write the file %1.</source>
        <translation>您无权写入文件 %1。</translation>
    </message>
    <message>
        <source>You may not create files in the folder %1, where the new content of %2 must be written.</source>
        <translation>您无权在文件夹 %1 中创建文件，而 %2 的新内容必须写在那里。</translation>
    </message>
    <message>
        <source>The file %1 has other hard links, which would keep the old content.</source>
        <translation>文件 %1 还有其他硬链接，它们会保留旧内容。</translation>
    </message>
    <message>
        <source>The file %1 belongs to another user; a new file under its name would be yours.</source>
        <translation>文件 %1 属于其他用户；以其名称新建的文件将归您所有。</translation>
    </message>
    <message>
        <source>The file %1 has a group that you cannot give to a new file.</source>
        <translation>文件 %1 的属组无法赋予新文件。</translation>
    </message>
    <message>
        <source>There is no room for the new content of %1 (%2).</source>
        <translation>没有足够的空间写入 %1 的新内容（%2）。</translation>
    </message>
    <message>
        <source>The link %1 leads to no file.</source>
        <translation>链接 %1 没有指向任何文件。</translation>
    </message>
    <message>
        <source>%1 is in the way of the new file and is not one of ours.</source>
        <translation>%1 占用了新文件的位置，且不是本程序的文件。</translation>
    </message>
    <message>
        <source>The new file of %1 is not open.</source>
        <translation>%1 的新文件没有打开。</translation>
    </message>
    <message>
        <source>%1 ended before the part to copy.</source>
        <translation>%1 在要复制的部分之前就结束了。</translation>
    </message>
</context>
<context>
    <name>BlockRecordWriter</name>
    <message>
        <source>The file %1 is no longer open.</source>
        <translation>文件 %1 已不再打开。</translation>
    </message>
    <message>
        <source>The file %1 was changed on disk after it was opened; saving would overwrite those changes.</source>
        <translation>文件 %1 在打开后已在磁盘上被修改；保存将覆盖这些修改。</translation>
    </message>
    <message>
        <source>The blocks of %1 do not match the file; nothing was written.</source>
        <translation>%1 的块与文件不一致；未写入任何内容。</translation>
    </message>
</context>
<context>
    <name>EncodeSelectClass</name>
    <message>
        <source>EncodeSelect</source>
        <translation>选择编码</translation>
    </message>
    <message>
        <source>Char Encode</source>
        <translation>字符编码</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>FileManager</name>
    <message>
        <source>load big text file %1 in progress
file size %2, please wait ...</source>
        <translation>正在加载大文本文件 %1
文件大小 %2，请稍候 ...</translation>
    </message>
</context>
<context>
    <name>InPlaceFile</name>
    <message>
        <source>The file %1 was cut short on disk by another program: it had %2 bytes when it was opened and has %3 now. The text after that is no longer in the file.</source>
        <translation>文件 %1 在磁盘上被其他程序截短：打开时有 %2 字节，现在只有 %3 字节。此后的文本已不在文件中。</translation>
    </message>
    <message>
        <source>The file %1 grew on disk after it was opened: it had %2 bytes and has %3 now.</source>
        <translation>文件 %1 在打开后在磁盘上变长：原有 %2 字节，现在有 %3 字节。</translation>
    </message>
    <message>
        <source>The file %1 was rewritten on disk by another program after it was opened.</source>
        <translation>文件 %1 在打开后被其他程序在磁盘上重写。</translation>
    </message>
    <message>
        <source>The file %1 could not be read.</source>
        <translation>无法读取文件 %1。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>UTF8</source>
        <translation>UTF8</translation>
    </message>
    <message>
        <source>GB18030 (Simplified Chinese)</source>
        <translation>GB18030（简体中文）</translation>
    </message>
    <message>
        <source>JISX0208 (Japan)</source>
        <translation>JISX0208（日文）</translation>
    </message>
    <message>
        <source>Shift-JIS (Japan)</source>
        <translation>Shift-JIS（日文）</translation>
    </message>
    <message>
        <source>EUC-KR (Korea)</source>
        <translation>EUC-KR（韩文）</translation>
    </message>
    <message>
        <source>KOI8-R (Russia)</source>
        <translation>KOI8-R（俄文）</translation>
    </message>
    <message>
        <source>TIS-620 (Thailand)</source>
        <translation>TIS-620（泰文）</translation>
    </message>
    <message>
        <source>Big5 (Traditional Chinese)</source>
        <translation>Big5（繁体中文）</translation>
    </message>
    <message>
        <source>Latin (Europe)</source>
        <translation>拉丁文（欧洲）</translation>
    </message>
    <message>
        <source>(OEM 866)</source>
        <translation>（OEM 866）</translation>
    </message>
</context>
</TS>
